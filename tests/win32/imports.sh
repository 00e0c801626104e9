#!/usr/bin/env bash
# Checks that each Windows program of the build imports only DLLs that every Windows 10 and 11
# has, so that the .exe runs with no DLL beside it: a libstdc++, libgcc or winpthread DLL in the
# list means the static run time was lost somewhere in the link.
# A program named after --gui must also be a GUI program, which Windows starts without opening
# a console window for it.
# Usage: imports.sh OBJDUMP PROGRAM.exe... [--gui PROGRAM.exe...]
set -euo pipefail
# shellcheck source=../lib/check.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/check.sh"
objdump=$1
shift
gui=0

# Windows' own DLLs, compared in lower case. The C run time is msvcrt.dll or, for a UCRT build,
# ucrtbase.dll and its api-ms-win-crt-* forwarders.
system_dll='^(kernel32|user32|gdi32|comctl32|comdlg32|advapi32|shell32|shlwapi|shcore|ole32|oleaut32|oleacc|uxtheme|dwmapi|windowscodecs|imm32|version|winmm|ws2_32|bcrypt|crypt32|secur32|rpcrt4|ntdll|msvcrt|ucrtbase|api-ms-win-(crt|core)-[a-z0-9-]+)\.dll$'

for program in "$@"; do
  if [ "$program" = --gui ]; then
    gui=1
    continue
  fi
  name=$(basename "$program")
  if ! format=$("$objdump" -f "$program" | sed -n 's/.*file format //p') || [ "$format" != pei-x86-64 ]; then
    fail "$name: not a 64-bit Windows program (objdump says '${format:-nothing}')"
    continue
  fi
  mapfile -t dlls < <("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p')
  # Every Windows program imports KERNEL32; without it the list above was not read at all.
  if ! printf '%s\n' "${dlls[@]}" | grep -qix 'kernel32.dll'; then
    fail "$name: no KERNEL32.dll among the imports read (${dlls[*]:-none})"
    continue
  fi
  foreign=()
  for dll in "${dlls[@]}"; do
    if ! [[ ${dll,,} =~ $system_dll ]]; then
      foreign+=("$dll")
    fi
  done
  subsystem=$("$objdump" -p "$program" | sed -n 's/^Subsystem[[:space:]]*[0-9a-f]*[[:space:]]*//p')
  if [ ${#foreign[@]} -gt 0 ]; then
    fail "$name: imports DLLs that are not part of Windows: ${foreign[*]}"
  elif [ "$gui" -eq 1 ] && [ "$subsystem" != "(Windows GUI)" ]; then
    fail "$name: not a GUI program (subsystem ${subsystem:-unknown}): it would open a console"
  else
    pass "$name: ${dlls[*]}"
  fi
done
finish
