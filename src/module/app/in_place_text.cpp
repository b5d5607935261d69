#include "module/app/in_place_text.h"

#include "host/db/database.h"
#include "host/db/object_ptr.h"
#include "host/db/text.h"
#include "host/editor/prompts.h"
#include "package/entities/annotation/text.h"
#include "package/widgets/in_place_editor.h"

namespace {

// The text to edit: a plain one's string, or a package text's, whose lines a paragraph text keeps.
std::optional<InPlaceText> TextOf(AcDbObjectId id) {
    InPlaceText text{.extents = id.database()->extentsOf(id)};
    // An attribute's definition shows its tag, not the text that it holds.
    if (IsKindOf<AcDbAttributeDefinition>(id) || IsKindOf<AcDbAttribute>(id)) return std::nullopt;
    if (const TAcDbObjectPtr<AcDbText> plain(id); plain) {
        text.text = plain->textString;
    } else if (const TAcDbObjectPtr<TDbText> annotation(id); annotation) {
        text.text = annotation->GetText();
        text.multiLine = TDbMText::cast(annotation.get()) != nullptr;
    } else {
        return std::nullopt;
    }
    return text;
}

// False when the text cannot be written, as on a locked layer.
bool WriteText(AcDbObjectId id, const CString& edited) {
    if (TAcDbObjectPtr<AcDbText> plain(id, AcDb::kForWrite); plain) {
        plain->textString = edited;
        return true;
    }
    if (TAcDbObjectPtr<TDbText> annotation(id, AcDb::kForWrite); annotation) {
        annotation->SetText(edited);
        return true;
    }
    return false;
}

}  // namespace

int EditTextInPlace(AcDbObjectId id) {
    const std::optional<InPlaceText> text = TextOf(id);
    if (!text) return RTERROR;
    const std::optional<CString> edited = EditInPlace(*text);
    // An emptied text would vanish from the drawing and could no longer be picked: it keeps its words.
    if (!edited || *edited == text->text || edited->Trimmed().IsEmpty()) return RTNORM;
    if (!WriteText(id, *edited)) acutPrintf(L"\n锁定图层请解锁后再操作!");
    return RTNORM;
}
