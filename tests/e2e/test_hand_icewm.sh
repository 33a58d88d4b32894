#!/usr/bin/env bash
# The circle's popup under a real hand on icewm: see hand_cases.sh.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/hand_cases.sh"
run_hand_cases icewm
