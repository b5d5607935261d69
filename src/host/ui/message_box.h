// Message boxes and help pages. A box lies over the top dialog, and its text also goes to the transcript.
#pragma once

#include "host/base/wide_string.h"
#include "host/ui/ids.h"

inline constexpr int MB_OK = 0;
inline constexpr int MB_OKCANCEL = 1;
inline constexpr int MB_YESNOCANCEL = 3;
inline constexpr int MB_YESNO = 4;
inline constexpr int MB_ICONERROR = 0x10;
inline constexpr int MB_ICONQUESTION = 0x20;
inline constexpr int MB_ICONEXCLAMATION = 0x30;
inline constexpr int MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr int MB_ICONINFORMATION = 0x40;
inline constexpr int MB_DEFBUTTON2 = 0x100;

// Answers IDOK, IDCANCEL, IDYES or IDNO. An empty caption is the program's name.
int MessageBox(const CString& text, const CString& caption = {}, int style = MB_OK);
int AfxMessageBox(const CString& text, int style = MB_OK);

// Shows data/help/TOPIC.md, or says that there is no such page.
void ShowHelp(const CString& topic);
// A page of Markdown in a window of its own, with the caption.
void ShowPage(const CString& caption, const CString& markdown);
