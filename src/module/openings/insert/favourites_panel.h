// The favourites: a panel beside the opening dialogs that offers the common opening library's records of their kind.
#pragma once

class OpeningSidePanel;

// For g_pOpeningSidePanel. It has no window until the user asks for one.
OpeningSidePanel& FavouritesPanel();
