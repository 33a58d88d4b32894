#!/usr/bin/env bash
# The circle's popup under a real hand on xfwm4 (where windows kept on top used to stay on the
# screen when the main window was minimised): see hand_cases.sh.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/hand_cases.sh"
run_hand_cases xfwm4
