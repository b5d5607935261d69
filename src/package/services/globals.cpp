/*
 * Keeps wall widths per drawing, lets the shortcut key table rewrite typed words, and chains
 * values onto the command line through the text overload.
 */
#include "package/services/globals.h"

#include "host/db/database.h"
#include "host/editor/commands.h"
#include "host/editor/prompts.h"
#include "package/services/config.h"

namespace {

struct DocData : OrmakPerDocData {
    explicit DocData(AcDbDatabase& database) {
        // Only the widths are scaled: with a unit factor of 0.001, 120 becomes 0.12, while
        // minWallLength stays in millimetres.
        leftWidth *= DwgConfig(&database).UnitFactor();
        rightWidth = leftWidth;
    }
};

struct ShortcutKeyHook {
    ShortcutKeyHook() {
        acedRegCmds().translate = [](CString& word) {
            // The table is looked up for each word, so it may be set or cleared after this hook is
            // installed.
            if (g_pKeyMapTable) g_pKeyMapTable->GetCommand(word);
        };
    }
};

const ShortcutKeyHook shortcutKeyHook;

}  // namespace

OrmakPerDocData* GetCurDocData() {
    return acdbCurDwg() ? &acdbCurDwg()->attachment<DocData>() : nullptr;
}

namespace KyvGeLib {

const CommandLineStream& CommandLineStream::operator<<(const CString& text) const {
    acutPrintf(text);
    return *this;
}

const CommandLineStream& CommandLineStream::operator<<(int number) const {
    return *this << (CString() << number);
}

const CommandLineStream& CommandLineStream::operator<<(double number) const {
    return *this << (CString() << number);
}

}  // namespace KyvGeLib
