#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The translators' catalogues, po/*.po, brought up to date with the texts in the code.
#   tools/translations.sh update   extract every text of core/ ui/ desktop/ app/ and the page
#                                  (web/src, through web/tools/extract-texts.mjs) into every
#                                  po/*.po in one pass; new texts arrive untranslated
# A developer's command: the build and the tests only read po/.
set -euo pipefail

case "${1:-}" in
    update) ;;
    *) echo "usage: $0 update" >&2; exit 2 ;;
esac

root=$(cd "$(dirname "$0")/.." && pwd)
lupdate=
for candidate in /usr/lib/qt6/bin/lupdate /usr/lib/qt6/libexec/lupdate "$(command -v lupdate || true)"; do
    if [ -n "$candidate" ] && [ -x "$candidate" ]; then lupdate=$candidate; break; fi
done
if [ -z "$lupdate" ]; then
    echo "lupdate not found: apt-get install qt6-l10n-tools" >&2
    exit 1
fi

languages=(de fr es pt_BR zh_CN ar)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A catalogue not there yet starts from its header; lupdate fills in Plural-Forms from Qt's
# own rules for the language it finds in X-Language.
for lang in "${languages[@]}"; do
    po="$root/po/$lang.po"
    [ -f "$po" ] && continue
    printf '%s\n' 'msgid ""' 'msgstr ""' \
        "\"Language: $lang\\n\"" \
        '"MIME-Version: 1.0\n"' \
        '"Content-Type: text/plain; charset=UTF-8\n"' \
        '"Content-Transfer-Encoding: 8bit\n"' \
        "\"X-Language: $lang\\n\"" \
        '"X-Qt-Contexts: true\n"' '' > "$po"
done

# The page's texts as qsTranslate() lines: lupdate cannot read TypeScript modules.
sources=(core ui desktop app)
if [ -f "$root/web/tools/extract-texts.mjs" ]; then
    mkdir -p "$work/page"
    node "$root/web/tools/extract-texts.mjs" > "$work/page/page-texts.js"
    sources+=("$work/page/page-texts.js")
fi

catalogues=()
for lang in "${languages[@]}"; do catalogues+=("$root/po/$lang.po"); done
(cd "$root" && "$lupdate" -silent -no-obsolete -tr-function-alias translate+=Translate \
    -extensions cpp,h -locations relative "${sources[@]}" -ts "${catalogues[@]}")

# lupdate writes absolute paths with line numbers and drops the Language header that
# translators' tools read: keep each file's path from the root only, and put Language back.
for lang in "${languages[@]}"; do
    po="$root/po/$lang.po"
    sed -i -e "/^#: /{s|$root/||g;s|$work/page/page-texts.js|web/src|g;s|:[0-9]\\+||g}" "$po"
    grep -q '^"Language: ' "$po" || sed -i "0,/^msgstr \"\"\$/s//msgstr \"\"\\n\"Language: $lang\\\\n\"/" "$po"
    grep -q '^"X-Qt-Contexts: true' "$po" || sed -i '0,/^"X-Language: .*"$/s//&\n"X-Qt-Contexts: true\\n"/' "$po"
done
echo "Updated: ${catalogues[*]#"$root/"}"
