# Helpers that keep the per-folder CMake files short: sources are picked up by
# folder, so adding a file needs no CMake change.

# Collects the .cpp files of the given folders (relative to the current source dir).
function(norvalle_sources out)
    set(found)
    foreach(folder IN LISTS ARGN)
        file(GLOB_RECURSE files CONFIGURE_DEPENDS
             "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
        list(APPEND found ${files})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# One test executable per test folder; its tests carry the folder's name as label, or
# LABEL where a sub-folder belongs to its parent's area. EXCLUDE leaves out the files
# whose path matches it (a sub-folder with an executable of its own).
#   norvalle_test_folder(<folder> [LABEL <label>] [EXCLUDE <regex>] LIBS <libs...>
#                        [ENV <VAR=value...>])
function(norvalle_test_folder folder)
    cmake_parse_arguments(ARG "" "LABEL;EXCLUDE" "LIBS;ENV" ${ARGN})
    file(GLOB_RECURSE files CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
    if(ARG_EXCLUDE)
        list(FILTER files EXCLUDE REGEX "${ARG_EXCLUDE}")
    endif()
    if(NOT files)
        return()
    endif()
    get_filename_component(label "${folder}" NAME)
    if(ARG_LABEL)
        set(label "${ARG_LABEL}")
    endif()
    string(REPLACE "/" "_" target "test_${folder}")
    add_executable(${target} ${files})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} norvalle_test_support GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES LABELS "${label}" ENVIRONMENT "${ARG_ENV}"
        WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}")
endfunction()

# Builds `target` against the headers of a library that the program opens by name when it
# first needs it rather than links: defines `macro` as the name the library's runtime
# package installs, the linked file's name up to its ABI's major version ("libcurl.so.4").
#   norvalle_opened_library(<target> <macro> <library file> <include folders...>)
function(norvalle_opened_library target macro library)
    target_include_directories(${target} PRIVATE ${ARGN})
    file(REAL_PATH "${library}" file)
    get_filename_component(file_name "${file}" NAME)
    string(REGEX REPLACE "^(.*\\.so\\.[0-9]+).*$" "\\1" soname "${file_name}")
    target_compile_definitions(${target} PRIVATE ${macro}="${soname}")
endfunction()
