#!/bin/sh
# Stands in for the user's browser under Wine: notes each address it is asked
# to open, in a file beside itself.
printf '%s\n' "$1" >>"$(dirname "$0")/opened-addresses.txt"
