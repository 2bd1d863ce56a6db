#!/usr/bin/env bash
# The hardening of the program and its audio module, as built or as installed.
#
#   hardening.sh PROGRAM MODULE [OBJECT_DIR]
#
# hardening-check must say yes to position-independent code (the program), the stack
# protector, fortified libc calls, read-only relocations and immediate binding. Two of its lines
# are read by what they stand for where the tool cannot say yes:
#   stack clash    the tool knows only the probe loop of a stack allocation of variable size,
#                  which neither binary makes; so no frame may be allocated in one step of more
#                  than a page, and the program's large frames must be probed page by page;
#   control flow   the linker marks the whole binary only if every object linked in is marked.
#                  Where the C library's start files (Scrt1.o, crti.o, crtn.o) carry no mark, as
#                  on Debian 12 and 13, the tool's "no" is expected, and every object of our own
#                  under OBJECT_DIR (the build tree) must carry the mark; elsewhere the tool must
#                  say yes.
set -euo pipefail
program=$1 module=$2 objects=${3:-}
for tool in hardening-check objdump readelf; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
failures=0
bad() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

line_of() { # FILE "LINE NAME": the tool's verdict on that line (its status says whether all are yes)
    { hardening-check "$1" 2>/dev/null || true; } | sed -n "s/^ $2: //p"
}

crt_unmarked=()
if command -v gcc >/dev/null; then
    for crt in Scrt1.o crti.o crtn.o; do
        file=$(gcc -print-file-name="$crt")
        [[ -f $file ]] || continue
        readelf -n "$file" | grep -q 'x86 feature: IBT, SHSTK' || crt_unmarked+=("$crt")
    done
fi

for binary in "$program" "$module"; do
    [[ -f $binary ]] || { bad "$binary does not exist"; continue; }
    name=$(basename "$binary")
    lines=("Stack protected" "Fortify Source functions" "Read-only relocations" "Immediate binding")
    [[ $binary != "$program" ]] || lines+=("Position Independent Executable")
    for line in "${lines[@]}"; do
        verdict=$(line_of "$binary" "$line")
        [[ $verdict == yes* ]] || bad "$name: $line: ${verdict:-not reported}"
    done

    verdict=$(line_of "$binary" "Stack clash protection")
    if [[ $verdict != yes* ]]; then
        disassembly=$(objdump -d --no-show-raw-insn -M intel "$binary")
        # A frame allocated in one step of more than a page skips the guard page.
        big=()
        while read -r size; do
            ((16#$size <= 4096)) || big+=("0x$size")
        done < <(grep -oE 'sub +rsp,0x[0-9a-f]+$' <<<"$disassembly" | sed 's/.*,0x//')
        ((${#big[@]} == 0)) || bad "$name: frames allocated in one step without probes: ${big[*]}"
        if [[ $binary == "$program" ]]; then
            grep -A1 -E 'sub +rsp,0x1000$' <<<"$disassembly" | grep -qE 'or +QWORD PTR \[rsp\],0x0$' ||
                bad "$name: no stack probe found"
        fi
    fi

    verdict=$(line_of "$binary" "Control flow integrity")
    if [[ $verdict != yes* ]]; then
        if ((${#crt_unmarked[@]} == 0)); then
            bad "$name: Control flow integrity: $verdict"
        else
            echo "$name: control flow not marked, as the C library's ${crt_unmarked[*]} are not"
        fi
    fi
    echo "$name: checked"
done

if [[ -n $objects ]] && ((${#crt_unmarked[@]})); then
    marked=0 unmarked=()
    while IFS= read -r -d '' object; do
        if readelf -n "$object" | grep -q 'x86 feature: IBT, SHSTK'; then
            marked=$((marked + 1))
        else
            unmarked+=("${object#"$objects"/}")
        fi
    done < <(find "$objects" \( -path '*/tests/*' -o -path '*/bench/*' -o -path '*/buildtools/*' \) -prune -o \
        -path '*/zorvanti*.dir/*' -name '*.o' -print0)
    ((marked + ${#unmarked[@]} > 0)) || bad "no object files of the program found under $objects"
    ((${#unmarked[@]} == 0)) ||
        bad "${#unmarked[@]} objects built without control-flow protection: ${unmarked[*]:0:3} ..."
    echo "$marked objects of the program and module carry the control-flow mark"
fi

((failures == 0)) || exit 1
echo "hardening: all checks passed"
