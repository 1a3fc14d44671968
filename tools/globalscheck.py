# SPDX-License-Identifier: GPL-3.0-or-later
"""Lists the program's variables: every data object of a writable section of a binary.

Usage: python3 tools/globalscheck.py <binary>...

A constant that the compiler can lay out in full (constexpr, or const with a constant
initialiser) lands in a read-only section (.rodata, or .data.rel.ro when it holds addresses
the loader fixes up). Everything else that lives at namespace, class-static or
function-static scope lands in .data, .bss, .tdata or .tbss: a variable, or a constant that
needs code at start-up or on first use to be built (a QString, a QStringList, a
std::vector), together with the guard variable of the latter. Each such object of the
binaries' symbol tables (objdump -t) is printed on a line of its own, with the source line
that defines it where the debug information tells it (nm -l), and the check exits 1;
with none it exits 0.

It reads the linked programs (Flitta and flitta-routes), not the static libraries they are
made of: a program holds every source file that runs, its own main.cpp and the files
compiled straight into it included, and nothing that never runs; the linker keeps one copy
of each inline variable where every library holds its own; and a program's debug
information names the line of each variable. The libraries' object files would add no
finding, only the same one many times.

Qt's headers, moc, rcc, the C++ library and the C run-time put objects of their own into
these sections; ALLOWED lists them, each with the reason it may stay. A guard variable
follows the object it guards: allowed with it, or reported with it.
"""

import re
import subprocess
import sys

# (what the demangled name matches, where it is defined or None for anywhere, why it may stay)
ALLOWED = [
    (r"QtPrivate::QMetaTypeInterfaceWrapper<.*>::metaType", None,
     "Qt's meta-type record of a type, made by its headers for every QObject class and metatype"),
    (r"QMetaTypeId(QObject)?<.*>::qt_metatype_id\(\)::metatype_id", None,
     "Qt's headers cache a type's meta-type number here on first use"),
    (r"\(anonymous namespace\)::dummy", r"(^|/)qrc_[^/]*\.cpp:\d+$|^$",
     "rcc's object that registers a compiled-in resource file when the program starts"),
    (r"DW\.ref\..*", None,
     "the compiler's pointer to an exception type or personality routine, for unwinding"),
    (r"std::__ioinit", None, "<iostream>'s object that sets up the standard streams"),
    (r"__libc_single_threaded(@.*)?", None,
     "the C library's flag, copied into the program for the C++ library's inline code"),
    (r"__dso_handle", None, "the C run-time's handle of the program for its exit functions"),
    (r"completed\.\d+", None, "the C run-time's flag that its exit code has run"),
    (r"__TMC_END__|__data_start|data_start", None, "the C run-time's and the linker's marks"),
    (r"\(anonymous namespace\)::translator(Lock)?", r"(^|/)core/language\.cpp:\d+$",
     "the process's one translator, as QCoreApplication's own list of translators is: every text "
     "of the core asks it, from any thread, and a change of language replaces it"),
]

# objdump -t -w: address, seven flag characters, section, size, then the name, .hidden and
# the like before it for symbols of a narrower visibility.
SYMBOL = re.compile(r"^([0-9a-fA-F]+) (.{7}) (\S+)\s+([0-9a-fA-F]+)\s+(?:\.(?:hidden|internal|protected) )?(.+)$")
WRITABLE = re.compile(r"^\.(data|bss|tdata|tbss)(\..*)?$")
READ_ONLY_AFTER_RELOCATION = re.compile(r"^\.data\.rel\.ro(\..*)?$")
GUARD = "guard variable for "


def run(command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def writable_objects(binary):
    """(address, section, size, demangled name) of each data object in a writable section."""
    objects = []
    for line in run(["objdump", "-t", "-C", "-w", binary]).splitlines():
        match = SYMBOL.match(line)
        if not match or match.group(2)[6] != "O":
            continue
        section = match.group(3)
        if WRITABLE.match(section) and not READ_ONLY_AFTER_RELOCATION.match(section):
            objects.append((int(match.group(1), 16), section, int(match.group(4), 16), match.group(5)))
    return objects


def source_lines(binary):
    """The source line that defines each symbol, by address and name, as far as nm -l knows."""
    places = {}
    for line in run(["nm", "-l", "-C", "--defined-only", binary]).splitlines():
        symbol, tab, place = line.partition("\t")
        parts = symbol.split(" ", 2)
        if tab and len(parts) == 3:
            places[(int(parts[0], 16), parts[2])] = place
    return places


def allowed(name, place):
    return any(re.fullmatch(pattern, name) and (where is None or re.search(where, place))
               for pattern, where, _ in ALLOWED)


def check(binary):
    """One line for each of the binary's variables that is not on the allow-list."""
    objects = writable_objects(binary)
    places = source_lines(binary)
    names = {name for _, _, _, name in objects}
    findings = []
    for address, section, size, name in objects:
        place = places.get((address, name), "")
        guarded = name[len(GUARD):] if name.startswith(GUARD) else None
        if guarded is not None and guarded in names:
            continue  # judged, and reported if need be, with the object it guards
        if allowed(guarded or name, place):
            continue
        where = f" at {place}" if place else ""
        findings.append((place, name, f"{binary}: {name} ({section}, {size} bytes){where}"))
    return [line for _, _, line in sorted(findings)]


def main(binaries):
    if not binaries:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    findings = [finding for binary in binaries for finding in check(binary)]
    for finding in findings:
        print(finding)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
