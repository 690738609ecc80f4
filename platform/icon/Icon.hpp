#ifndef BLOCKHOP_ICON_HPP
#define BLOCKHOP_ICON_HPP

#include <allegro5/allegro.h>

// The game's icon, size pixels square: the player standing on a platform
// against the sky. A memory bitmap that the caller destroys, or null when
// there is no memory for it.
ALLEGRO_BITMAP* createIcon(int size);

#endif
