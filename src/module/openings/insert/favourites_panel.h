// The favourites: a panel beside the opening dialogs that offers the common opening library's records of their kind.
#pragma once

class OpeningSidePanel;

// For g_pOpeningSidePanel. It has no window until the user asks for one.
OpeningSidePanel& FavouritesPanel();

// How much larger than at 96 dots per inch the screen shows a dialog, in the steps that the panel's sizes take.
double DpiScale(int dotsPerInch);
