# The build-generated module list: the framework's modules of an application target.
#
#   marbletoft_module_list(<target> <entry>...)
#
# makes the object library <target> holding generatedModuleList(). Each entry reads
# `header|ClassName`: the header that declares the module class, relative to the source root, and
# the class's qualified name; the framework knows the class by its last part. The generated source
# includes each header and lists each class, in the order given. The caller links <target> to the
# libraries that hold the module classes.

set(MARBLETOFT_MODULE_LIST_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/GeneratedModuleList.cpp.in)

function(marbletoft_module_list target)
  set(MODULE_INCLUDES "")
  set(MODULE_CLASSES "")
  foreach(entry IN LISTS ARGN)
    string(REPLACE "|" ";" parts "${entry}")
    list(LENGTH parts count)
    if(NOT count EQUAL 2)
      message(FATAL_ERROR "Module list entry '${entry}' is not of the form header|ClassName")
    endif()
    list(GET parts 0 header)
    list(GET parts 1 class)
    string(REGEX REPLACE "^.*::" "" name "${class}")
    string(APPEND MODULE_INCLUDES "#include \"${header}\"\n")
    string(APPEND MODULE_CLASSES "        moduleClass<::${class}>(\"${name}\"),\n")
  endforeach()

  # configure_file rewrites the source only when the list changes, so a build does not recompile it.
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}/GeneratedModuleList.cpp)
  configure_file(${MARBLETOFT_MODULE_LIST_TEMPLATE} ${source} @ONLY)
  add_library(${target} OBJECT ${source})
  target_link_libraries(${target} PUBLIC modules)
endfunction()
