// Texts, and their sizes without a screen. Values are public, and placed as "host/db/curves.h" describes.
#pragma once

#include <optional>

#include "host/db/curves.h"
#include "host/db/draw.h"

// The advance of one character, and the width of a line, at the given capital height. A Chinese character is as wide
// as it is high; the others are narrower.
double CharacterWidth(wchar_t character, double height);
double TextWidth(const CString& text, double height, double widthFactor = 1);
// Replaces %%d, %%c, %%p, %%% and %%nnn, and drops the underline and overline switches.
CString ExpandTextCodes(const CString& text);

namespace AcDb {
enum TextHorzMode { kTextLeft, kTextCenter, kTextRight, kTextAlign, kTextMid, kTextFit };
enum TextVertMode { kTextBase, kTextBottom, kTextVertMid, kTextTop };
}  // namespace AcDb

class AcDbText : public AcDbClass<AcDbText, AcDbEntity>, public Extrusion {
public:
    static constexpr const wchar_t* kDxfName = L"TEXT";
    AcDbText() = default;
    AcDbText(const AcGePoint3d& at, const CString& text, double size, double angle = 0)
        : textString(text), position(at), alignmentPoint(at), height(size), rotation(angle) {}

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    // The point that places it; the grip moves the text.
    std::vector<AcGePoint3d> getGripPoints() const override;

    CString textString;
    AcGePoint3d position;        // places a text that is left and base aligned
    AcGePoint3d alignmentPoint;  // places any other; kTextAlign and kTextFit stretch it between the two
    double height = 2.5;
    double rotation = 0;
    double widthFactor = 1;
    double oblique = 0;
    AcDb::TextHorzMode horizontalMode = AcDb::kTextLeft;
    AcDb::TextVertMode verticalMode = AcDb::kTextBase;
    bool mirroredInX = false;  // backwards
    bool mirroredInY = false;  // upside down
    AcDbObjectId textStyle;    // null is Standard
};

// What an attribute and its definition add to a text.
struct AttributeTag {
    enum Flag { kInvisible = 1, kConstant = 2, kVerify = 4, kPreset = 8 };
    CString tag;
    int flags = 0;
};

// Shows its tag. A block reference draws it only when it is constant, and then shows its text.
class AcDbAttributeDefinition : public AcDbClass<AcDbAttributeDefinition, AcDbText>, public AttributeTag {
public:
    static constexpr const wchar_t* kDxfName = L"ATTDEF";
    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;

    CString prompt;
};

// Paragraphs of text. The formatting codes are kept; it is drawn in one height and colour.
class AcDbMText : public AcDbClass<AcDbMText, AcDbEntity> {
public:
    static constexpr const wchar_t* kDxfName = L"MTEXT";
    enum AttachmentPoint {
        kTopLeft = 1,
        kTopCenter,
        kTopRight,
        kMiddleLeft,
        kMiddleCenter,
        kMiddleRight,
        kBottomLeft,
        kBottomCenter,
        kBottomRight
    };

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;

    // The contents without formatting codes, paragraphs parted by '\n'.
    CString text() const;
    // The same, broken into the lines that are drawn.
    std::vector<CString> lines() const;

    CString contents;
    AcGePoint3d location;
    AcGeVector3d normal{0, 0, 1};
    double textHeight = 2.5;
    double width = 0;  // lines wrap here; 0 for no wrapping
    double rotation = 0;
    double lineSpacingFactor = 1;
    AttachmentPoint attachment = kTopLeft;
    AcDbObjectId textStyle;
};

// A value of a block reference, which holds it. A multi-line attribute keeps its text as paragraphs too, and shows
// those; its one line of text is then the first line, for programs that know no paragraphs.
class AcDbAttribute : public AcDbClass<AcDbAttribute, AcDbText>, public AttributeTag {
public:
    static constexpr const wchar_t* kDxfName = L"ATTRIB";
    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;

    bool isMTextAttribute() const { return mtext.has_value(); }
    // Null for an attribute of one line.
    const AcDbMText* getMTextAttribute() const { return mtext ? &*mtext : nullptr; }

    std::optional<AcDbMText> mtext;
};
