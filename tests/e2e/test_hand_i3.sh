#!/usr/bin/env bash
# The circle's popup under a real hand on i3: see hand_cases.sh.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/hand_cases.sh"
run_hand_cases i3
