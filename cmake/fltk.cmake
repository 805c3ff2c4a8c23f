# FLTK 1.3 through fltk-config: Debian's CMake package config needs the
# fluid binary installed, fltk-config does not.
find_program(FLTK_CONFIG fltk-config REQUIRED)
execute_process(COMMAND ${FLTK_CONFIG} --cxxflags OUTPUT_VARIABLE fltk_cxxflags OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${FLTK_CONFIG} --ldstaticflags OUTPUT_VARIABLE fltk_ldflags OUTPUT_STRIP_TRAILING_WHITESPACE)
separate_arguments(fltk_cxxflags UNIX_COMMAND "${fltk_cxxflags}")
separate_arguments(fltk_ldflags UNIX_COMMAND "${fltk_ldflags}")
set(fltk_includes "")
foreach(flag IN LISTS fltk_cxxflags)
  if(flag MATCHES "^-I(.*)")
    list(APPEND fltk_includes "${CMAKE_MATCH_1}")
  endif()
endforeach()
add_library(vigia_fltk_toolkit INTERFACE)
# System headers: FLTK's own warnings are not ours.
target_include_directories(vigia_fltk_toolkit SYSTEM INTERFACE ${fltk_includes})
# The backend also asks RandR for the primary monitor.
target_link_libraries(vigia_fltk_toolkit INTERFACE ${fltk_ldflags} Xrandr)
