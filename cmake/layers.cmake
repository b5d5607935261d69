# How a source folder becomes a library.

set(VARNEL_EMPTY_SOURCE "${CMAKE_BINARY_DIR}/empty.cpp")
file(CONFIGURE OUTPUT "${VARNEL_EMPTY_SOURCE}" CONTENT "")

set(VARNEL_STANDARD_HEADERS <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <numbers> <optional>
    <set> <span> <stdexcept> <string> <string_view> <unordered_map> <unordered_set> <utility> <variant> <vector>)

# A precompiled header of system headers, for other targets to reuse.
function(varnel_precompiled name)
    add_library(${name} OBJECT "${VARNEL_EMPTY_SOURCE}")
    target_precompile_headers(${name} PRIVATE ${VARNEL_STANDARD_HEADERS} ${ARGN})
endfunction()

# varnel_layer(host/db USES host/geometry LIBS fmt::fmt [QT])
#
# Builds every source file below the folder into the shared library host_db. Each layer exports an include directory
# that holds a link to its own folder only, so including a layer that is not named under USES fails to compile.
# QT is for layers whose files are mostly Qt code.
function(varnel_layer folder)
    cmake_parse_arguments(ARG "QT" "" "USES;LIBS" ${ARGN})
    string(REPLACE "/" "_" target "${folder}")
    string(REPLACE "/" "_" uses "${ARG_USES}")
    set(root "${PROJECT_SOURCE_DIR}/src/${folder}")

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${root}/*.cpp")
    list(REMOVE_ITEM sources "${root}/main.cpp")
    # Files that include CGAL build in a target of their own (see src/CMakeLists.txt).
    list(FILTER sources EXCLUDE REGEX "_cgal\\.cpp$")
    add_library(${target} SHARED ${sources} "${VARNEL_EMPTY_SOURCE}")
    set_target_properties(${target} PROPERTIES OUTPUT_NAME "varnel_${target}" DEFINE_SYMBOL "")

    set(view "${CMAKE_BINARY_DIR}/include/${target}")
    cmake_path(GET folder PARENT_PATH floor)
    file(MAKE_DIRECTORY "${view}/${floor}")
    file(CREATE_LINK "${root}" "${view}/${folder}" SYMBOLIC)
    target_include_directories(${target} PUBLIC "${view}")

    target_link_libraries(${target} PUBLIC ${uses} PRIVATE ${ARG_LIBS})
    target_link_options(${target} PRIVATE LINKER:--no-undefined)
    if(NOT folder STREQUAL "module")
        # Drawings outlive the module, and their objects' code lies in these libraries.
        target_link_options(${target} PRIVATE LINKER:-z,nodelete)
    endif()

    if(ARG_QT)
        target_link_libraries(${target} PRIVATE qt_settings)
        target_precompile_headers(${target} REUSE_FROM precompiled_qt)
    else()
        target_precompile_headers(${target} REUSE_FROM precompiled_standard)
    endif()
endfunction()
