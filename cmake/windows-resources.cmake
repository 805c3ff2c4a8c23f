# The Windows program's resources: the icon "MAINICON", made at build time
# from the program's own icon data by a small tool built for this machine,
# and the version record. No manifest is embedded (see README).
enable_language(RC)

find_program(VIGIA_HOST_CXX NAMES c++ g++ REQUIRED)
set(icon_tool ${CMAKE_CURRENT_BINARY_DIR}/write_icon_file)
set(icon_file ${CMAKE_CURRENT_BINARY_DIR}/main_icon.ico)
add_custom_command(OUTPUT ${icon_tool}
  COMMAND ${VIGIA_HOST_CXX} -std=c++20 -O1 -I${CMAKE_CURRENT_SOURCE_DIR}
          ${CMAKE_CURRENT_SOURCE_DIR}/tools/write_icon_file.cpp ${CMAKE_CURRENT_SOURCE_DIR}/window/MainIcon.cpp
          -o ${icon_tool}
  DEPENDS tools/write_icon_file.cpp window/MainIcon.cpp window/MainIcon.h ui/Types.h
  COMMENT "Building the icon tool for this machine")
add_custom_command(OUTPUT ${icon_file}
  COMMAND ${icon_tool} ${icon_file}
  DEPENDS ${icon_tool}
  COMMENT "Writing the program's icon file")

# The version record's numbers, from the project's version.
foreach(part MAJOR MINOR PATCH TWEAK)
  set(version_${part} ${PROJECT_VERSION_${part}})
  if(NOT version_${part})
    set(version_${part} 0)
  endif()
endforeach()
set(windows_resource_script ${CMAKE_CURRENT_BINARY_DIR}/resources.rc)
configure_file(app/Resources.rc.in ${windows_resource_script} @ONLY)
set_source_files_properties(${windows_resource_script} PROPERTIES OBJECT_DEPENDS ${icon_file})
set(windows_resources ${windows_resource_script})
