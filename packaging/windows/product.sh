# Sourced by the Windows packaging and its test: the product's name, id,
# publisher and version, read from where the sources state them so that no
# script retypes them. The caller sets `src`, the source tree's root.

# one_line WHAT FILE SED-SCRIPT: the one line that SED-SCRIPT prints from FILE.
one_line() {
  local found
  found=$(sed -n "$3" "$src/$2")
  [[ -n "$found" && "$found" != *$'\n'* ]] || { echo "product.sh: no single $1 in $2" >&2; return 1; }
  printf '%s\n' "$found"
}

# The program's name, «Экзамен по информатике»: the window's caption and its name on Windows.
exam_title() { one_line title CMakeLists.txt 's/^set(EXAM_TITLE "\(.*\)")$/\1/p'; }
exam_app_id() { one_line "program id" CMakeLists.txt 's/^set(EXAM_APP_ID "\(.*\)")$/\1/p'; }
exam_version() { one_line version CMakeLists.txt 's/^project([A-Za-z]* VERSION \([0-9.]*\) .*/\1/p'; }
# The holder of the copyright, "The Informatics Exam authors".
exam_publisher() { one_line copyright packaging/copyright 's/^Copyright: [0-9, -]* \(.*\)$/\1/p'; }

# The program's own licence as a plain text: the copyright line and the MIT
# text of the package's copyright file.
exam_licence() {
  local years
  years=$(one_line "copyright years" packaging/copyright 's/^Copyright: \([0-9, -]*[0-9]\) .*$/\1/p') || return 1
  echo "Copyright (c) $years $(exam_publisher)"
  echo
  awk '/^License: MIT$/ { text = 1; next }
       text && /^ / { sub(/^ /, ""); if ($0 == ".") $0 = ""; print; next }
       { text = 0 }' "$src/packaging/copyright"
}
