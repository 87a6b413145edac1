# Reads the project's CMake files and prints, tab-separated, each library with the folder
# it compiles and each library's direct links, with the file and line that state them:
#   library <target> <folder, or - when unknown> <file:line> <library type>
#   link    <target> <linked library>            <file:line>
# It reads the forms the project's CMake files use: norvalle_sources or file(GLOB) into a
# variable that add_library compiles, norvalle_core_layer, and target_link_libraries.
# Commands inside function and macro bodies are left out, as their names are parameters.
# The path of each file is taken relative to the folder the program runs in.

FNR == 1 {
    directory = FILENAME
    sub(/^\.\//, "", directory)
    if (!sub(/\/[^\/]*$/, "", directory))
        directory = ""
    place = FILENAME
    sub(/^\.\//, "", place)
    depth = 0; quoted = 0; name = ""; ended = 0; text = ""; bodies = 0
}

{
    line = $0
    for (i = 1; i <= length(line); i++) {
        c = substr(line, i, 1)
        if (quoted) {
            if (c == "\\") { text = text c substr(line, i + 1, 1); i++; continue }
            if (c == "\"") quoted = 0
            text = text c
            continue
        }
        if (c == "#") break
        if (c == "\"") { quoted = 1; if (depth > 0) text = text c; continue }
        if (c == "(") {
            if (depth == 0) { start = FNR; text = "" } else text = text c
            depth++
            continue
        }
        if (c == ")" && depth > 0) {
            depth--
            if (depth == 0) { command(name, text, place ":" start); name = "" } else text = text c
            continue
        }
        if (depth > 0) text = text c
        else if (c ~ /[A-Za-z0-9_]/) { if (ended) name = ""; ended = 0; name = name c }
        else if (c ~ /[ \t]/) ended = name != ""
        else { name = ""; ended = 0 }
    }
    if (depth > 0) text = text " "
    else ended = name != ""
}

function within(folder) {
    sub(/\/+$/, "", folder)
    return directory == "" ? folder : directory "/" folder
}

function command(name, text, at,    args, count, i, kind, folder, key, variable) {
    name = tolower(name)
    if (name == "function" || name == "macro") { bodies++; return }
    if (name == "endfunction" || name == "endmacro") { bodies--; return }
    if (bodies > 0) return
    gsub(/"/, "", text)
    count = split(text, args, /[ \t]+/)
    # split keeps an empty first field when the text opens with a blank.
    if (count > 0 && args[1] == "") {
        for (i = 1; i < count; i++) args[i] = args[i + 1]
        count--
    }
    if (name == "norvalle_sources" && count >= 2) {
        compiled[FILENAME, args[1]] = within(args[2])
    } else if (name == "file" && (args[1] == "GLOB" || args[1] == "GLOB_RECURSE")) {
        for (i = 3; i <= count; i++) {
            if (args[i] !~ /^\$\{CMAKE_CURRENT_SOURCE_DIR\}\//) continue
            folder = args[i]
            sub(/^\$\{CMAKE_CURRENT_SOURCE_DIR\}\//, "", folder)
            sub(/\/?[^\/]*$/, "", folder)
            compiled[FILENAME, args[2]] = folder == "" ? directory : within(folder)
            break
        }
    } else if (name == "add_library" && count >= 1) {
        kind = args[2] ~ /^(STATIC|SHARED|MODULE|OBJECT|INTERFACE)$/ ? args[2] : "STATIC"
        folder = "-"
        for (i = 2; i <= count; i++) {
            if (args[i] !~ /^\$\{[A-Za-z0-9_]+\}$/) continue
            variable = substr(args[i], 3, length(args[i]) - 3)
            key = FILENAME SUBSEP variable
            if (key in compiled) { folder = compiled[key]; break }
        }
        print "library\t" args[1] "\t" folder "\t" at "\t" kind
    } else if (name == "norvalle_core_layer" && count >= 1) {
        print "library\tnorvalle_" args[1] "\t" within(args[1]) "\t" at "\tSTATIC"
        kind = ""
        for (i = 2; i <= count; i++) {
            if (args[i] == "DEPS" || args[i] == "LIBS") { kind = args[i]; continue }
            print "link\tnorvalle_" args[1] "\t" (kind == "DEPS" ? "norvalle_" : "") args[i] "\t" at
        }
    } else if (name == "target_link_libraries" && count >= 1) {
        for (i = 2; i <= count; i++) {
            if (args[i] ~ /^(PUBLIC|PRIVATE|INTERFACE|LINK_PUBLIC|LINK_PRIVATE|LINK_INTERFACE_LIBRARIES|debug|optimized|general)$/)
                continue
            print "link\t" args[1] "\t" args[i] "\t" at
        }
    }
}
