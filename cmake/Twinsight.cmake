# Shared build helpers: warnings, sanitizers, and one static library per source folder.

function(ts_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                           -Wno-missing-field-initializers)
endfunction()

# Sanitizers go on game code and tests only; the build-time generators stay fast.
function(ts_sanitize target)
    if(TS_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                               -fno-sanitize-recover=undefined)
        target_link_options(${target} PUBLIC -fsanitize=address,undefined)
    endif()
endfunction()

# ts_module(NAME DIRS dir... [EXCLUDE file...] DEPS dep... [PRIVATE_DEPS dep...]): a static library
# from every .cpp in the folders. DEPS are what its headers need (PUBLIC), PRIVATE_DEPS what only its
# sources use. The folders and both lists are also the layering picture that ts_check_layering holds
# every include to. Folders that hold no sources yet give an interface library, so dependents link
# either way.
function(ts_module name)
    cmake_parse_arguments(M "" "" "DIRS;EXCLUDE;DEPS;PRIVATE_DEPS" ${ARGN})
    set(sources "")
    foreach(dir ${M_DIRS})
        file(GLOB dir_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
        list(APPEND sources ${dir_sources})
    endforeach()
    foreach(file ${M_EXCLUDE})
        list(REMOVE_ITEM sources "${CMAKE_SOURCE_DIR}/${file}")
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
        target_link_libraries(${name} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
        ts_warnings(${name})
        ts_sanitize(${name})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
        target_link_libraries(${name} INTERFACE ${M_DEPS} ${M_PRIVATE_DEPS})
    endif()
    set_target_properties(${name} PROPERTIES TS_DIRS "${M_DIRS}" TS_PUBLIC_DEPS "${M_DEPS}"
                          TS_PRIVATE_DEPS "${M_PRIVATE_DEPS}")
    set_property(GLOBAL APPEND PROPERTY TS_MODULES ${name})
endfunction()

# The ts_module libraries a dependency list stands for: modules themselves, and the modules behind an
# interface library that only groups others (ts_platform, ts_game). Imported packages are no module.
function(ts_module_deps out)
    set(found "")
    foreach(dep ${ARGN})
        if(NOT TARGET ${dep})
            continue()
        endif()
        get_target_property(dirs ${dep} TS_DIRS)
        if(dirs)
            list(APPEND found ${dep})
            continue()
        endif()
        get_target_property(imported ${dep} IMPORTED)
        get_target_property(type ${dep} TYPE)
        if(NOT imported AND type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(grouped ${dep} INTERFACE_LINK_LIBRARIES)
            if(grouped)
                ts_module_deps(inner ${grouped})
                list(APPEND found ${inner})
            endif()
        endif()
    endforeach()
    list(REMOVE_DUPLICATES found)
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

# ts_check_layering(): writes the picture of every module (its folders, what it uses itself, what it
# passes on to its users) and checks it at once for a cycle; the build then scans every header and
# source of the modules' folders against it (cmake/CheckLayering.cmake), so an include of a folder a
# module may not use fails the build with the file, the include and what the folder may use.
function(ts_check_layering)
    get_property(modules GLOBAL PROPERTY TS_MODULES)
    set(picture "")
    set(scanned "")
    foreach(m ${modules})
        get_target_property(dirs ${m} TS_DIRS)
        get_target_property(public ${m} TS_PUBLIC_DEPS)
        get_target_property(private ${m} TS_PRIVATE_DEPS)
        ts_module_deps(public ${public})
        ts_module_deps(private ${private})
        string(REPLACE ";" "," dirs_csv "${dirs}")
        string(REPLACE ";" "," public_csv "${public}")
        string(REPLACE ";" "," private_csv "${private}")
        string(APPEND picture "${m} dirs=${dirs_csv} public=${public_csv} private=${private_csv}\n")
        foreach(dir ${dirs})
            file(GLOB files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.h" "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
            list(APPEND scanned ${files})
        endforeach()
    endforeach()
    set(picture_file "${CMAKE_BINARY_DIR}/layering.txt")
    file(WRITE "${picture_file}" "${picture}")
    include("${CMAKE_SOURCE_DIR}/cmake/CheckLayering.cmake")
    ts_layering_find_cycle("${picture_file}" cycle)
    if(cycle)
        message(FATAL_ERROR "the libraries depend on each other in a cycle: ${cycle}")
    endif()
    set(stamp "${CMAKE_BINARY_DIR}/layering.stamp")
    add_custom_command(OUTPUT "${stamp}"
                       COMMAND ${CMAKE_COMMAND} -DPICTURE=${picture_file} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                               -P "${CMAKE_SOURCE_DIR}/cmake/CheckLayering.cmake"
                       COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
                       DEPENDS ${scanned} "${picture_file}" "${CMAKE_SOURCE_DIR}/cmake/CheckLayering.cmake"
                       COMMENT "Checking every include against the libraries' declared dependencies")
    add_custom_target(ts_layering ALL DEPENDS "${stamp}")
endfunction()

# ts_test_folder(NAME DIR DEPS...): one GoogleTest executable from every .cpp in a test folder.
function(ts_test_folder name dir)
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
    target_compile_definitions(${name} PRIVATE TS_DATA_DIR="${TS_DATA_DIR}"
                               TS_SOURCE_DIR="${CMAKE_SOURCE_DIR}" TS_BINARY_DIR="${CMAKE_BINARY_DIR}")
    # In a cross build, tests that start a built program run it through the same emulator as CTest.
    if(CMAKE_CROSSCOMPILING_EMULATOR)
        list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 emulator)
        target_compile_definitions(${name} PRIVATE TS_EMULATOR="${emulator}")
    endif()
    ts_warnings(${name})
    ts_sanitize(${name})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endfunction()
