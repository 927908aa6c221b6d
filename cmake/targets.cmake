# Targets are made from folders, so a new source file needs no change to the build.

# All sources below a folder, less those that match the regular expression EXCEPT.
function(kestrel_sources result folder)
    cmake_parse_arguments(ARG "" "EXCEPT" "" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${folder}/*.cpp)
    if(ARG_EXCEPT)
        list(FILTER sources EXCLUDE REGEX ${ARG_EXCEPT})
    endif()
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# A static library of a folder, named after its last component. main.cpp files stay out of it.
function(kestrel_library folder)
    cmake_parse_arguments(ARG "" "NAME" "USES" ${ARGN})
    if(NOT ARG_NAME)
        cmake_path(GET folder FILENAME ARG_NAME)
    endif()
    kestrel_sources(sources ${folder} EXCEPT "(/main|_test)\\.cpp$")
    if(sources)
        add_library(${ARG_NAME} STATIC ${sources})
        target_link_libraries(${ARG_NAME} PUBLIC ${ARG_USES})
    else()
        add_library(${ARG_NAME} INTERFACE)
        target_link_libraries(${ARG_NAME} INTERFACE ${ARG_USES})
    endif()
endfunction()

# One of the product's executables: the main.cpp of a folder over a library.
function(kestrel_program name folder library)
    file(GLOB main CONFIGURE_DEPENDS ${folder}/main.cpp)
    if(main)
        add_executable(${name} ${main})
        target_link_libraries(${name} PRIVATE ${library})
        add_dependencies(programs ${name})
    endif()
endfunction()

# Holds a target to the wall round the workstation: its build fails when one of its objects calls the host's
# files, clock, processes or environment, which only platform/, tools/ and console/ may reach.
function(kestrel_host_wall target)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-host-calls.sh "$<TARGET_OBJECTS:${target}>"
        COMMAND_EXPAND_LISTS VERBATIM)
endfunction()

# Everything that running Kestrel takes: the executables and the support files.
add_custom_target(programs ALL)
