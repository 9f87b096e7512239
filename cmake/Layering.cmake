# The project's libraries: one per folder, each seeing only the folders it declares.
#
# A library's sources see the source tree through a folder of its own in the build tree that holds
# only its own folder (linked, not copied); the folders of the libraries it uses come with those
# libraries. So an include of a folder that no declared library brings in fails to compile.
# scripts/check-includes reads the same declarations and holds each folder to the folders it
# declares itself.

set(MARBLETOFT_PLATFORM_LIBRARIES "")

# Makes `folder` (relative to the source root) visible to `target` and to whatever links it.
function(marbletoft_expose_folder target folder)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  if(TARGET ${target})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      target_include_directories(${target} INTERFACE ${root})
    else()
      target_include_directories(${target} PUBLIC ${root})
    endif()
  endif()
endfunction()

#   marbletoft_platform_library(<folder> [USES <platform folder>...] [LINKS <library>...])
#
# The stand-in in platform/<folder>, as the library <folder>, from every source below its folder.
function(marbletoft_platform_library folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;LINKS")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/${folder}/*.cpp)
  if(sources)
    add_library(${folder} STATIC ${sources})
    target_link_libraries(${folder} PUBLIC ${arg_USES} ${arg_LINKS})
  else()
    add_library(${folder} INTERFACE)
    target_link_libraries(${folder} INTERFACE ${arg_USES} ${arg_LINKS})
  endif()
  marbletoft_expose_folder(${folder} platform/${folder})
  set(MARBLETOFT_PLATFORM_LIBRARIES ${MARBLETOFT_PLATFORM_LIBRARIES} ${folder} PARENT_SCOPE)
endfunction()

#   marbletoft_system_library(<folder> [USES <platform folder>...])
#
# The system's own code in <folder>, as the library <folder>, from every source below its folder
# but the process entry. An object library, so that load-time registrations are never dropped.
function(marbletoft_system_library folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/${folder}/main\\.cpp$")
  add_library(${folder} OBJECT ${sources})
  target_link_libraries(${folder} PUBLIC ${arg_USES})
  marbletoft_expose_folder(${folder} ${folder})
endfunction()
