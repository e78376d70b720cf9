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

# ts_module(NAME DIRS dir... DEPS dep...): a static library from every .cpp in the folders.
# Folders that hold no sources yet give an interface library, so dependents link either way.
function(ts_module name)
    cmake_parse_arguments(M "" "" "DIRS;DEPS" ${ARGN})
    set(sources "")
    foreach(dir ${M_DIRS})
        file(GLOB dir_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
        list(APPEND sources ${dir_sources})
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
        target_link_libraries(${name} PUBLIC ${M_DEPS})
        ts_warnings(${name})
        ts_sanitize(${name})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
        target_link_libraries(${name} INTERFACE ${M_DEPS})
    endif()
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
