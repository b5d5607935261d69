// The host's own commands, family by family.
#pragma once

// The group under which all of them are registered.
inline constexpr const wchar_t* kHostCommandGroup = L"HOST";

void RegisterHostCommands();

// NEW, OPEN, SAVEAS, QSAVE, CLOSE, QUIT
void RegisterFileCommands();
// ZOOM, REDRAW, REGEN, PLAN, VPOINT, -VPORTS, MSLIDE
void RegisterViewCommands();
// CAMERA and 3DORBIT.
void RegisterCameraCommands();
// Makes the name of a system variable a command that shows and sets it.
void RegisterVariableCommands();
// LINE, PLINE, ARC, CIRCLE, TEXT, INSERT and -HATCH.
void RegisterDrawCommands();
// ERASE, MOVE, COPY, ROTATE, OFFSET, U, UNDO and REDO.
void RegisterEditCommands();
// CHAMFER and FILLET.
void RegisterCornerCommands();
// -LAYER and UCS.
void RegisterSettingCommands();
// PURGE
void RegisterPurgeCommand();
// DRAWORDER
void RegisterDrawOrderCommand();
// PSPACE, MSPACE, MVIEW, LAYOUT and VPLAYER.
void RegisterLayoutCommands();
// EXPLODE, SCALE and TRIM.
void RegisterModifyCommands();
// COPYCLIP and PASTECLIP.
void RegisterClipboardCommands();
// ATTEDIT
void RegisterAttributeCommands();
// REINIT, MENULOAD and MENUUNLOAD; reads the command aliases.
void RegisterCustomisationCommands();
// Reads the command aliases again once every command is registered, so that a cut last line is told.
void ReadCommandAliases();

// True when COPYCLIP has left something to paste.
bool ClipboardHoldsObjects();
