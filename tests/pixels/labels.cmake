# Read by ctest after the pixel cases the test executable lists: gives each
# of them both its labels. gtest_discover_tests hands its PROPERTIES on one
# word at a time, so a list of labels given there arrives as the first label
# and a stray word.
foreach(name IN LISTS vigia_pixel_tests_TESTS)
  set_tests_properties("${name}" PROPERTIES LABELS "unit;pixels")
endforeach()
