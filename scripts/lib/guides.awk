# guides.awk: what a reader follows in Markdown guides, for
# scripts/check-guides.sh; one record a line, FILE LINE KIND VALUE..., tabs
# between:
#   heading TEXT            an ATX heading (# to ######)
#   link TARGET             [text](TARGET), [name]: TARGET, src="TARGET", href="TARGET"
#   span TEXT               an inline code span (it may go on over lines)
#   fence SECTION N LANG TEXT  a line of the Nth fenced block under the heading SECTION,
#                           LANG its language (- for none)
#   head HEAD CELL...       a table's header row (HEAD: its line), cells trimmed
#   row HEAD CELL...        a row of the table whose header is on line HEAD
# and, from commands (spans, and fenced blocks of sh, bash, shell, console,
# bat, cmd, PowerShell or no language):
#   path WORD               a word with a `/`, its `:LINE` and punctuation cut
#   preset KIND NAME        cmake --preset (configure), cmake --build/--workflow --preset, ctest --preset (test);
#                           scripts/build.sh NAME (configure), scripts/test.sh NAME (test)
#   label REGEX             ctest -L/--label-regex
#   tests REGEX             ctest -R/--tests-regex
# Fenced blocks hold no headings, links, spans or tables.
BEGIN { OFS = "\t" }
FNR == 1 { fence = ""; section = ""; blocks = 0; table = 0; open = 0; last = "" }

fence != "" {
    if ($0 ~ "^[ \t]*" fence "[`~]*[ \t]*$") { fence = ""; next }
    print FILENAME, FNR, "fence", section, blocks, (info == "" ? "-" : info), $0
    if (shell) commands($0, FNR)
    next
}
match($0, /^[ \t]*(```|~~~)/) {
    fence = substr($0, RSTART + RLENGTH - 3, 3); blocks++; last = ""
    info = tolower(substr($0, RSTART + RLENGTH)); sub(/^[`~]*[ \t{.]*/, "", info); sub(/[^a-z].*/, "", info)
    shell = info ~ /^(sh|bash|shell|console|bat|cmd|powershell|pwsh|ps1|)$/
    next
}
/^#+[ \t]/ {
    section = $0; sub(/^#+[ \t]+/, "", section); sub(/[ \t]+#*[ \t]*$/, "", section); blocks = 0
    print FILENAME, FNR, "heading", section
}
/^[ \t]*$/ { open = 0 }
{
    # Code spans: each backtick opens or closes one; links are looked for in the rest.
    text = ""; n = split($0, part, "`")
    for (i = 1; i <= n; i++) {
        if (i > 1 && open) { print FILENAME, spanline, "span", span; commands(span, spanline); open = 0 }
        else if (i > 1) { open = 1; span = ""; spanline = FNR }
        if (open) span = span (i == 1 ? " " : "") part[i]; else text = text part[i] " "
    }
    while (match(text, /\]\([^)]*\)/)) {
        target = substr(text, RSTART + 2, RLENGTH - 3); text = substr(text, RSTART + RLENGTH)
        sub(/^[ \t]*</, "", target); sub(/[ \t>].*/, "", target)
        print FILENAME, FNR, "link", target
    }
    if (match(text, /^[ \t]*\[[^]]*\]:[ \t]+[^ \t]+/)) {
        target = substr(text, RSTART, RLENGTH); sub(/^.*\]:[ \t]+/, "", target); sub(/^</, "", target); sub(/>$/, "", target)
        print FILENAME, FNR, "link", target
    }
    while (match(text, /(src|href)="[^"]*"/)) {
        target = substr(text, RSTART, RLENGTH); text = substr(text, RSTART + RLENGTH)
        sub(/^[a-z]+="/, "", target); sub(/"$/, "", target)
        print FILENAME, FNR, "link", target
    }
    # Tables: a row of `|` cells, a line of dashes under it, rows after.
    if ($0 !~ /^[ \t]*\|/) table = 0
    else if (table) print FILENAME, FNR, "row", table, cells($0)
    else if ($0 ~ /^[ \t|:-]+$/ && index($0, "-") && last ~ /^[ \t]*\|/) {
        table = FNR - 1; print FILENAME, table, "head", table, cells(last)
    }
    last = $0
}

function cells(line,   n, cell, i, out) {
    sub(/^[ \t]*\|/, "", line); sub(/\|[ \t]*$/, "", line)
    n = split(line, cell, "|")
    for (i = 1; i <= n; i++) { gsub(/^[ \t]+|[ \t]+$/, "", cell[i]); out = out (i > 1 ? "\t" : "") cell[i] }
    return out
}

# words TEXT W: TEXT split into W[1..] as a shell would (a word's quotes
# taken out, a comment left out); returns how many.
function words(text, w,   n, i, c, quote, word, inword) {
    n = 0; word = ""; inword = 0; quote = ""
    for (i = 1; i <= length(text); i++) {
        c = substr(text, i, 1)
        if (quote != "") { if (c == quote) quote = ""; else word = word c }
        else if ((c == "'" || c == "\"") && !inword) { quote = c; inword = 1 }
        else if (c == " " || c == "\t") { if (inword) w[++n] = word; word = ""; inword = 0 }
        else if (c == "#" && !inword) break
        else { word = word c; inword = 1 }
    }
    if (inword) w[++n] = word
    return n
}

# commands TEXT LINE: TEXT's path, preset, label and tests records; a
# command begins after &&, ||, | or ;, and after its environment's settings,
# sudo or bash.
function commands(text, line,   w, n, i, word, program, kind, args, option, value, path) {
    n = words(text, w); program = ""
    for (i = 1; i <= n; i++) {
        word = w[i]
        if (index(word, "/")) {
            path = word; sub(/^.*=/, "", path); sub(/^[(]+/, "", path); sub(/[:'"].*/, "", path); sub(/[,;.)]+$/, "", path)
            print FILENAME, line, "path", path
        }
        if (word == "&&" || word == "||" || word == "|" || word == ";") { program = ""; continue }
        if (program == "") {
            if (word != "$" && word != "sudo" && word != "bash" && !index(word, "=")) {
                program = word; kind = word == "ctest" || word ~ /scripts\/test\.sh$/ ? "test" : "configure"; args = 0
            }
            continue
        }
        if (++args == 1 && program ~ /scripts\/(build|test)\.sh$/) print FILENAME, line, "preset", kind, word
        if (word == "--build" || word == "--workflow") kind = substr(word, 3)
        option = word; value = w[i + 1]
        if (option ~ /^--[a-z-]+=/) { value = option; sub(/^[^=]*=/, "", value); sub(/=.*/, "", option) }
        if ((program == "cmake" || program == "ctest") && option == "--preset") print FILENAME, line, "preset", kind, value
        if (program == "ctest" && (option == "-L" || option == "--label-regex")) print FILENAME, line, "label", value
        if (program == "ctest" && (option == "-R" || option == "--tests-regex")) print FILENAME, line, "tests", value
    }
}
