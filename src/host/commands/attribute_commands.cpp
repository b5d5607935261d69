// ATTEDIT: the values of a block reference's attributes, such as the number and the name in a sheet's title bar,
// changed in a dialog of one field a value.
#include "host/commands/host_commands.h"
#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/objects.h"
#include "host/editor/commands.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "host/editor/sysvars.h"
#include "host/ui/dialog.h"
#include "host/ui/template.h"

namespace {

// What the block is; the field of the first value, and the others follow in the reference's order of attributes.
constexpr int kBlockTitle = 1100;
constexpr int kFirstValue = 1101;

bool HasAttributes(const AcDbEntity& entity) {
    const auto* reference = AcDbBlockReference::cast(&entity);
    return reference && !reference->attributes.empty();
}

struct Attribute {
    CString tag;
    CString value;
};

// What people know the block by: what it is said to be, else its name, unless the name was made up for it.
CString BlockTitle(const AcDbBlockTableRecord& block) {
    if (!block.comments.IsEmpty()) return block.comments;
    return block.isAnonymous() ? CString(L"匿名块") : block.name;
}

ui::Template AttributeTemplate(const CString& blockTitle, const std::vector<Attribute>& attributes) {
    using namespace ui;
    Node form = Form{{L"图块：", Label(kBlockTitle, blockTitle)}};
    for (std::size_t i = 0; i < attributes.size(); ++i)
        form.children.push_back(
            Row{Label(kNoId, attributes[i].tag + L"："), Edit(kFirstValue + int(i), attributes[i].value).Width(30)});
    return {kNoId, L"编辑属性", Column{form, OkCancel{}}};
}

class AttributeDialog : public CDialog {
public:
    AttributeDialog(const CString& blockTitle, std::vector<Attribute> attributes)
        : CDialog(AttributeTemplate(blockTitle, attributes)), attributes_(std::move(attributes)) {}

    const std::vector<Attribute>& Attributes() const { return attributes_; }

private:
    void DoDataExchange(CDataExchange& dx) override {
        for (std::size_t i = 0; i < attributes_.size(); ++i)
            DDX_Text(dx, kFirstValue + int(i), attributes_[i].value);
    }

    std::vector<Attribute> attributes_;
};

// A multi-line attribute shows its paragraphs, so they change with its text.
void SetValue(AcDbAttribute& attribute, const CString& value) {
    attribute.textString = value;
    if (attribute.mtext) attribute.mtext->contents = value;
}

void EditAttributes() {
    PickedEntity pick;
    for (;;) {
        const int status = acedEntSel(L"\n选择带属性的块参照: ", pick, SelectionFilter::Where(HasAttributes));
        if (status == RTNORM) break;
        if (status == RTERROR && SysVarInt(L"ERRNO") == kErrnoPickMissed) {
            acutPrintf(L"\n没有选中带属性的块参照。");
            continue;
        }
        return;
    }
    std::vector<Attribute> attributes;
    CString blockTitle;
    {
        const TAcDbObjectPtr<AcDbBlockReference> reference(pick.id);
        if (!reference) return;
        for (const AcDbAttribute& attribute : reference->attributes)
            attributes.push_back({attribute.tag, attribute.textString});
        if (const TAcDbObjectPtr<AcDbBlockTableRecord> block{reference->blockTableRecord})
            blockTitle = BlockTitle(*block);
    }
    AttributeDialog dialog(blockTitle, std::move(attributes));
    if (dialog.DoModal() != IDOK) return;
    TAcDbObjectPtr<AcDbBlockReference> reference(pick.id, AcDb::kForWrite);
    if (!reference) return acutPrintf(L"\n块参照在锁定的图层上，不能修改。");
    const std::vector<Attribute>& changed = dialog.Attributes();
    for (std::size_t i = 0; i < changed.size() && i < reference->attributes.size(); ++i)
        if (reference->attributes[i].textString != changed[i].value)
            SetValue(reference->attributes[i], changed[i].value);
}

}  // namespace

void RegisterAttributeCommands() {
    acedRegCmds().addCommand(kHostCommandGroup, L"ATTEDIT", ACRX_CMD_MODAL, EditAttributes);
}
