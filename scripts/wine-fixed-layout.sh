# Sourced by the scripts that run Windows programs under Wine, first thing:
# they start again with the address space laid out the same at every start.
# Wine's loader, with the layout at random, now and then (about one start in
# 3,000 here) finds the place of the shared user data taken, and the program
# never starts ("failed to map the shared user data"). All they start inherits
# the fixed layout.
if [ -z "${ELNUV_FIXED_LAYOUT:-}" ]; then
    ELNUV_FIXED_LAYOUT=1 exec setarch "$(uname -m)" --addr-no-randomize "$0" "$@"
fi
