#pragma once
// Says once, on stderr, when fontconfig offers none of the families that stand in for the
// fonts the windows were designed with: text would then show in whatever is left, or as
// boxes, with no other sign of why.
void WarnIfNoUsableFonts();
