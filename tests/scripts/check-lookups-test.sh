#!/usr/bin/env bash
# scripts/check-lookups on a small tree, whole and with one fault added per case: each
# case appends lines to one file and names the messages it must print.
# Usage: check-lookups-test.sh <path of scripts/check-lookups>
set -euo pipefail
check_lookups="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

make_tree() {
    local tree="$1"
    mkdir -p "$tree"/{app/top,tests/top}
    # Panel's body holds a closing brace in a character, after a digit separator, and in
    # a raw string over two lines before its Q_OBJECT; Plain's Q_OBJECT is its inner
    # class's.
    cat >"$tree/app/top/Panel.hpp" <<'CPP'
#pragma once
class Plain;
namespace norvalle {
class Panel final : public QWidget {
    static constexpr int most = 10'000, closing = '}';
    static constexpr const char* shape = R"(
})";
    Q_OBJECT
};
class Plain : public QWidget {
    struct Inner : QObject {
        Q_OBJECT
    };
};
} // namespace norvalle
CPP
    cat >"$tree/tests/top/PanelTest.cpp" <<'CPP'
#include "app/top/Panel.hpp"
// window.findChild<Plain*>() in a comment is not read, /* nor findChild<Plain*>()
// here */ nor "qobject_cast<Plain*>" in quotes.
void find(QWidget& window) {
    auto* panel = window.findChild<Panel*>();
    auto panels = window.findChildren<norvalle::Panel *>();
    auto* label = qobject_cast<const QLabel*>(panel);
}
CPP
}

# name | file | lines appended (\n between lines) | expected messages (\n between them;
# @LINE@ is the line the appended text starts on, @LINE+n@ the nth after it)
cases=(
    "whole tree|||"
    "a class without Q_OBJECT|tests/top/PanelTest.cpp|auto* plain = window.findChild<Plain*>();|tests/top/PanelTest.cpp:@LINE@: finds objects by class Plain, which does not declare Q_OBJECT (app/top/Panel.hpp:10)"
    "a cast to it, const and through its namespaces|app/top/Panel.hpp|auto* a = findChildren<Panel*>(); auto* b = qobject_cast<const ::norvalle::Plain *>(a);|app/top/Panel.hpp:@LINE@: finds objects by class Plain, which does not declare Q_OBJECT (app/top/Panel.hpp:10)"
    "a class the tree does not hold, and Qt's|tests/top/PanelTest.cpp|auto* missing = window.findChild<Missing*>();\nauto* tip = window.findChild<QTipLabel*>();|tests/top/PanelTest.cpp:@LINE@: finds objects by class Missing, whose body the sources do not hold"
    "a class head over two lines|app/top/Panel.hpp|class Wide final : public QWidget,\n                   public Other {\n    Q_OBJECT\n};\nclass Narrow final : public QWidget,\n                     public Other {};\nauto* wide = qobject_cast<Wide*>(a); auto* narrow = qobject_cast<Narrow*>(a);|app/top/Panel.hpp:@LINE+6@: finds objects by class Narrow, which does not declare Q_OBJECT (app/top/Panel.hpp:@LINE+4@)"
)

failures=0
count=0
for entry in "${cases[@]}"; do
    IFS='|' read -r name file added expected <<<"$entry"
    tree="$work/$((++count))"
    make_tree "$tree"
    start=1
    if [[ -n "$file" ]]; then
        start=$(($(wc -l <"$tree/$file") + 1))
        printf '%b\n' "$added" >>"$tree/$file"
    fi
    while [[ "$expected" =~ @LINE\+([0-9]+)@ ]]; do
        expected="${expected//"${BASH_REMATCH[0]}"/$((start + BASH_REMATCH[1]))}"
    done
    expected="$(printf '%b' "${expected//@LINE@/$start}")"
    status=0
    printed="$("$check_lookups" "$tree" 2>&1)" || status=$?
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
