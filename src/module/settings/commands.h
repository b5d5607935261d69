// The commands of the settings dictionary, and its loading into the values that the program reads.
#pragma once

#include "host/base/wide_string.h"

void TLoadConfig();           // reads the dictionary into the program's values
void TSetting();              // edits the user's values
void TSettingEx();            // edits the shipped defaults and the tree itself
void TDeviation();            // the precision of arcs as facets
void TLineBold();             // the width of the bold lines of walls and columns
void TModifyEntityControl();  // whether objects follow the print scale and the layout's rotation
void TUnitSet();              // the units of drawing and annotation, and the scale
void TCustomize();            // the toolbar, screen menu, shortcut keys and the window's look
// Loads the package's toolbar from kyv.mns, unless its menu group is loaded.
void LoadPackageMenu();

// Reads the dictionary and sets the program's values from it. False, with a message on the command line and no value
// changed, when a file is missing or damaged.
bool LoadConfig();

// The options dialog: the basic and filling pages and the advanced dictionary.
void TOptions();
