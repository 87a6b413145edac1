# Reads C++ sources and prints, tab-separated, each lookup of an object by its class and
# each class whose body the sources hold, with the file and line that state them:
#   lookup <class> <file:line>
#   class  <class> <file:line> <1 when its body declares Q_OBJECT, else 0>
# A lookup is findChild<X*>, findChildren<X*> or qobject_cast<X*> (const or not, the
# class named with or without its namespaces). Comments and quoted text are not read.
# The path of each file is taken relative to the folder the program runs in.

FNR == 1 {
    place = FILENAME
    sub(/^\.\//, "", place)
    depth = 0; commented = 0; raw = ""; pending = ""; open = 0
}

# The line without its comments and the text inside its quotes; a comment or a raw
# string may run over lines.
function code(line,    out, i, c, token, at) {
    out = ""
    for (i = 1; i <= length(line); i++) {
        c = substr(line, i, 1)
        if (commented) {
            if (c == "*" && substr(line, i + 1, 1) == "/") { commented = 0; i++ }
            continue
        }
        if (raw != "") {
            if (substr(line, i, length(raw)) == raw) { i += length(raw) - 1; raw = "" }
            continue
        }
        if (c == "/" && substr(line, i + 1, 1) == "/") break
        if (c == "/" && substr(line, i + 1, 1) == "*") { commented = 1; i++; continue }
        if (c == "\"" && substr(line, i - 1, 1) == "R") {
            at = index(substr(line, i + 1), "(")
            raw = ")" substr(line, i + 1, at - 1) "\""
            i += at
            out = out "\"\""
            continue
        }
        if (c == "'") {
            # A digit separator (10'000) is no quote.
            token = substr(line, 1, i - 1)
            sub(/.*[^A-Za-z0-9_.]/, "", token)
            if (token ~ /^[0-9]/) continue
        }
        if (c == "\"" || c == "'") {
            for (i++; i <= length(line) && substr(line, i, 1) != c; i++)
                if (substr(line, i, 1) == "\\") i++
            out = out c c
            continue
        }
        out = out c
    }
    return out
}

{
    line = code($0)

    rest = line
    while (match(rest, /(findChildren|findChild|qobject_cast)[ \t]*<[ \t]*(const[ \t]+)?(::)?[A-Za-z_][A-Za-z0-9_:]*[ \t]*\*/)) {
        found = substr(rest, RSTART, RLENGTH)
        rest = substr(rest, RSTART + RLENGTH)
        sub(/^[^<]*<[ \t]*/, "", found)
        sub(/^const[ \t]+/, "", found)
        sub(/[ \t]*\*$/, "", found)
        sub(/^.*::/, "", found)
        print "lookup\t" found "\t" place ":" FNR
    }

    # A class head: its body opens at the next "{", unless a ";" comes first (a
    # declaration only).
    if (line ~ /^[ \t]*(template[ \t]*<.*>[ \t]*)?(class|struct)[ \t]+[A-Za-z_][A-Za-z0-9_]*([ \t]+final)?[ \t]*(:.*|\{.*)?$/) {
        head = line
        sub(/^[ \t]*(template[ \t]*<.*>[ \t]*)?(class|struct)[ \t]+/, "", head)
        match(head, /^[A-Za-z_][A-Za-z0-9_]*/)
        pending = substr(head, 1, RLENGTH)
        pendingLine = FNR
    }

    if (line ~ /^[ \t]*Q_OBJECT([ \t]|$)/ && open > 0 && bodyDepth[open] == depth)
        declares[open] = 1

    for (i = 1; i <= length(line); i++) {
        c = substr(line, i, 1)
        if (c == ";" && pending != "") {
            pending = ""
        } else if (c == "{") {
            depth++
            if (pending != "") {
                open++
                names[open] = pending; lines[open] = pendingLine
                bodyDepth[open] = depth; declares[open] = 0
                pending = ""
            }
        } else if (c == "}") {
            if (open > 0 && bodyDepth[open] == depth) {
                print "class\t" names[open] "\t" place ":" lines[open] "\t" declares[open]
                open--
            }
            depth--
        }
    }
}
