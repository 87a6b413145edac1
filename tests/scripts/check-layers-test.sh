#!/usr/bin/env bash
# scripts/check-layers on a small tree of three layers, whole and with one fault added
# per case: each case appends lines to one file and names the messages it must print.
# Usage: check-layers-test.sh <path of scripts/check-layers>
set -euo pipefail
check_layers="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

make_tree() {
    local tree="$1"
    mkdir -p "$tree"/{scripts,core/low,core/mid,core/side,app/top,tests}
    printf '%s\n' '# lowest first' core/low 'core/mid core/side' app/top >"$tree/scripts/layers"
    cat >"$tree/core/CMakeLists.txt" <<'CMAKE'
function(norvalle_core_layer folder)
    cmake_parse_arguments(ARG "" "" "DEPS;LIBS" ${ARGN})
    norvalle_sources(sources ${folder})
    add_library(norvalle_${folder} STATIC ${sources})
    target_link_libraries(norvalle_${folder} PUBLIC ${ARG_DEPS} ${ARG_LIBS})
endfunction()
norvalle_core_layer(low LIBS ZLIB::ZLIB)
norvalle_core_layer(mid DEPS low)
norvalle_core_layer(side DEPS low)
add_library(norvalle_core INTERFACE)
target_link_libraries(norvalle_core INTERFACE norvalle_mid norvalle_side)
CMAKE
    cat >"$tree/app/CMakeLists.txt" <<'CMAKE'
# The top folder (its sources: "top/*.cpp").
norvalle_sources(top_sources top)
add_library(norvalle_app_top STATIC ${top_sources})
target_link_libraries(norvalle_app_top
    PUBLIC norvalle_mid Qt6::Core # the middle (norvalle_app_top)
    PRIVATE "norvalle_side")
CMAKE
    cat >"$tree/tests/CMakeLists.txt" <<'CMAKE'
norvalle_sources(support_sources support)
add_library(norvalle_test_support STATIC ${support_sources})
target_link_libraries(norvalle_test_support PUBLIC norvalle_app_top norvalle_core)
foreach(name one two)
    target_link_libraries(${name} PRIVATE norvalle_app_top)
endforeach()
CMAKE
    echo '#include "core/low/Low.hpp"' >"$tree/core/mid/Mid.cpp"
    echo '#include "core/mid/Mid.hpp"' >"$tree/app/top/Top.cpp"
}

# name | file | lines appended (\n between lines) | expected messages (\n between them;
# @LINE@ is the line the appended text starts on, @NEXT@ the one after)
cases=(
    "whole tree|||"
    "comments and quoted text are not read|app/CMakeLists.txt|# target_link_libraries(norvalle_low PUBLIC norvalle_app_top)\nmessage(\"target_link_libraries(norvalle_low norvalle_app_top)\")|"
    "an upward link over several lines|core/CMakeLists.txt|target_link_libraries(norvalle_low\n    PUBLIC\n        norvalle_app_top)|core/CMakeLists.txt:@LINE@: library norvalle_low (core/low) links norvalle_app_top (app/top), which is not below it"
    "a link beside, through DEPS|core/CMakeLists.txt|norvalle_core_layer(extra DEPS mid)\nnorvalle_core_layer(side DEPS mid)|core/CMakeLists.txt:@LINE@: library norvalle_extra compiles core/extra, which scripts/layers does not list\ncore/CMakeLists.txt:@NEXT@: library norvalle_side (core/side) links norvalle_mid (core/mid), which is not below it"
    "the whole core is no folder's library|app/CMakeLists.txt|target_link_libraries(norvalle_app_top PRIVATE norvalle_core)|app/CMakeLists.txt:@LINE@: library norvalle_app_top (app/top) links norvalle_core, which is no library of a folder in scripts/layers"
    "a test library is no folder's library|app/CMakeLists.txt|target_link_libraries(norvalle_app_top PRIVATE norvalle_test_support)|app/CMakeLists.txt:@LINE@: library norvalle_app_top (app/top) links norvalle_test_support, which is no library of a folder in scripts/layers"
    "a library nobody defines|app/CMakeLists.txt|target_link_libraries(norvalle_app_top PRIVATE norvalle_nowhere)|app/CMakeLists.txt:@LINE@: library norvalle_app_top (app/top) links norvalle_nowhere, which no CMake file defines"
    "a variable link|app/CMakeLists.txt|target_link_libraries(norvalle_app_top PRIVATE \${more})|app/CMakeLists.txt:@LINE@: library norvalle_app_top (app/top) links \${more}, which cannot be read without a build"
    "a variable target|app/CMakeLists.txt|target_link_libraries(\${name} PRIVATE norvalle_mid)|app/CMakeLists.txt:@LINE@: cannot tell which library links norvalle_mid"
    "sources of no folder|app/CMakeLists.txt|add_library(norvalle_app_odd STATIC Odd.cpp)|app/CMakeLists.txt:@LINE@: cannot tell which folder library norvalle_app_odd compiles"
    "a folder the layers do not list|app/CMakeLists.txt|file(GLOB loose_sources CONFIGURE_DEPENDS \"\${CMAKE_CURRENT_SOURCE_DIR}/loose/*.cpp\")\nadd_library (norvalle_app_loose STATIC \${loose_sources})|app/CMakeLists.txt:@NEXT@: library norvalle_app_loose compiles app/loose, which scripts/layers does not list"
    "an upward include|core/low/Low.cpp|#include \"app/top/Top.hpp\"|core/low/Low.cpp:1: core/low includes app/top/Top.hpp from app/top, which is not below it"
)

failures=0
count=0
for entry in "${cases[@]}"; do
    IFS='|' read -r name file added expected <<<"$entry"
    tree="$work/$((++count))"
    make_tree "$tree"
    start=1
    if [[ -n "$file" ]]; then
        [[ -f "$tree/$file" ]] && start=$(($(wc -l <"$tree/$file") + 1))
        printf '%b\n' "$added" >>"$tree/$file"
    fi
    expected="${expected//@LINE@/$start}"
    expected="$(printf '%b' "${expected//@NEXT@/$((start + 1))}")"
    status=0
    printed="$("$check_layers" "$tree" 2>&1)" || status=$?
    wanted_status=$([[ -z "$expected" ]] && echo 0 || echo 1)
    if [[ "$printed" != "$expected" || $status != "$wanted_status" ]]; then
        printf 'FAIL %s\n  expected (status %s):\n%s\n  printed (status %s):\n%s\n' \
            "$name" "$wanted_status" "$expected" "$status" "$printed"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
done
exit $((failures > 0))
