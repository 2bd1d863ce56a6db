#!/usr/bin/env bash
# The hardening of the program and its audio module, as built or as installed.
#
#   hardening.sh PROGRAM MODULE [OBJECT_DIR]
#
# hardening-check must say yes to position-independent code (the program), the stack
# protector, fortified libc calls, read-only relocations and immediate binding. Two of its lines
# are read by what they stand for where the tool cannot say yes, by the binaries' architecture:
#   stack clash    the tool knows only the x86 probe loop of a stack allocation of variable size,
#                  which neither binary makes. On x86 no frame may be allocated in one step of
#                  more than a page, and the program's large frames must be probed page by page;
#                  on arm64, armhf and s390x (whose probes the tool does not know) every object of
#                  our own under OBJECT_DIR must have been compiled with -fstack-clash-protection
#                  (its DWARF producer line).
#   control flow   the linker marks the whole binary only if every object linked in is marked
#                  (x86: IBT and shadow stack of -fcf-protection; arm64: BTI of
#                  -mbranch-protection, which the tool does not look for). Where the C library's
#                  start files (Scrt1.o, crti.o, crtn.o) carry no mark, the binary's missing mark
#                  is expected and every object of our own under OBJECT_DIR must carry it;
#                  elsewhere the binary must. 32-bit Arm and s390x have no such protection.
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

# The objects of the program and the module (not of the tests) under OBJECT_DIR.
own_objects() {
    find "$objects" \( -path '*/tests/*' -o -path '*/bench/*' -o -path '*/buildtools/*' \) -prune -o \
        -path '*/zorvanti*.dir/*' -name '*.o' -print0
}

machine=$(readelf -h "$program" 2>/dev/null | sed -n 's/^ *Machine: *//p')
case $machine in
    *X86-64*) arch=x86-64 sp=rsp word=QWORD cf_mark='x86 feature: IBT, SHSTK' ;;
    *80386*) arch=i386 sp=esp word=DWORD cf_mark='x86 feature: IBT, SHSTK' ;;
    AArch64) arch=arm64 cf_mark='AArch64 feature: BTI' ;;
    ARM) arch=armhf ;;
    *S/390*) arch=s390x ;;
    *) arch=${machine:-unknown} ;;
esac
echo "architecture: $arch"

crt_unmarked=()
if [[ -n ${cf_mark:-} ]] && command -v gcc >/dev/null; then
    for crt in Scrt1.o crti.o crtn.o; do
        file=$(gcc -print-file-name="$crt")
        [[ -f $file ]] || continue
        readelf -n "$file" | grep -q "$cf_mark" || crt_unmarked+=("$crt")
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
    if [[ $verdict != yes* && -n ${sp:-} ]]; then
        disassembly=$(objdump -d --no-show-raw-insn -M intel "$binary")
        # A frame allocated in one step of more than a page skips the guard page.
        big=()
        while read -r size; do
            ((16#$size <= 4096)) || big+=("0x$size")
        done < <(grep -oE "sub +$sp,0x[0-9a-f]+$" <<<"$disassembly" | sed 's/.*,0x//')
        ((${#big[@]} == 0)) || bad "$name: frames allocated in one step without probes: ${big[*]}"
        if [[ $binary == "$program" ]]; then
            grep -A1 -E "sub +$sp,0x1000$" <<<"$disassembly" | grep -qE "or +$word PTR \[$sp\],0x0$" ||
                bad "$name: no stack probe found"
        fi
    fi

    if [[ $arch == x86-64 || $arch == i386 ]]; then
        marked=$(line_of "$binary" "Control flow integrity")
    elif [[ -n ${cf_mark:-} ]]; then
        marked=$(readelf -n "$binary" | grep -q "$cf_mark" && echo yes || echo no)
    else
        marked=""
    fi
    if [[ -z ${cf_mark:-} ]]; then
        echo "$name: no control-flow protection exists in the $arch toolchain"
    elif [[ $marked != yes* ]]; then
        if ((${#crt_unmarked[@]} == 0)); then
            bad "$name: Control flow integrity: $marked"
        else
            echo "$name: control flow not marked, as the C library's ${crt_unmarked[*]} are not"
        fi
    fi
    echo "$name: checked"
done

if [[ -n $objects && -n ${cf_mark:-} ]] && ((${#crt_unmarked[@]})); then
    marked=0 unmarked=()
    while IFS= read -r -d '' object; do
        if readelf -n "$object" | grep -q "$cf_mark"; then
            marked=$((marked + 1))
        else
            unmarked+=("${object#"$objects"/}")
        fi
    done < <(own_objects)
    ((marked + ${#unmarked[@]} > 0)) || bad "no object files of the program found under $objects"
    ((${#unmarked[@]} == 0)) ||
        bad "${#unmarked[@]} objects built without control-flow protection: ${unmarked[*]:0:3} ..."
    echo "$marked objects of the program and module carry the control-flow mark"
fi

case $arch in
    arm64 | armhf | s390x)
        if [[ -z $objects ]]; then
            echo "stack clash: not checked on $arch without the build tree"
        else
            probed=0 unprobed=()
            while IFS= read -r -d '' object; do
                producer=$(readelf --debug-dump=info --dwarf-depth=1 "$object" 2>/dev/null | grep -m1 DW_AT_producer || true)
                if [[ $producer == *-fstack-clash-protection* ]]; then
                    probed=$((probed + 1))
                else
                    unprobed+=("${object#"$objects"/}")
                fi
            done < <(own_objects)
            ((probed + ${#unprobed[@]} > 0)) || bad "no object files of the program found under $objects"
            ((${#unprobed[@]} == 0)) ||
                bad "${#unprobed[@]} objects not compiled with -fstack-clash-protection (or without debug information): ${unprobed[*]:0:3} ..."
            echo "$probed objects of the program and module were compiled with stack-clash protection"
        fi
        ;;
esac

((failures == 0)) || exit 1
echo "hardening: all checks passed"
