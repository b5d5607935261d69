// The total area that compartments show follows their pieces as they are drawn, reshaped, renumbered, copied and
// erased: each change of a piece's area adds the difference to the total of its number in its drawing, so that what
// other floors gave to it, as the last total-area update summed them, is kept.
#pragma once

// Starts watching all drawings; further calls do nothing.
void InstallZoneTotalFollowing();
