/*
 * Checks which entities a selection of openings takes and which texts and layers count as opening
 * labels. The fixture points the program at a temporary home directory and then sets up the
 * layers; Text adds label texts at the origin, so that one window round it reaches them. The
 * selection answers come from Type, which has to queue them before the selecting call reads them.
 */
#include <gmock/gmock.h>

#include "host/base/home.h"
#include "host/db/block_reference.h"
#include "module/openings/edit/opening_selection.h"
#include "package/entities/openings/opening.h"
#include "package/services/layers.h"
#include "support/editor_fixture.h"
#include "support/places.h"

class LabelTexts : public Editor {
protected:
    LabelTexts() {
        // Set before InitLayers, so that the layers are set up with the temporary directory as
        // home.
        SetHomeDir(CString::FromUtf8(home.Path()));
        InitLayers();
    }

    static AcDbObjectId Text(const CString& text, const CString& layer) {
        auto entity = std::make_unique<AcDbText>(AcGePoint3d(), text, 100);
        entity->setLayer(InitLayer(layer));
        return AddToMSpace(std::move(entity));
    }

    TempDir home;
};

TEST_F(LabelTexts, AWindowTakesOpeningsLabelsAndBlocksOnce) {
    const AcDbObjectId door = AddToMSpace(std::make_unique<TDbOpening>());
    const AcDbObjectId label = Text(L"C1215", LAY_OPENING_DIM);
    Text(L"C1215", L"0");
    Text(L"厨房", LAY_OPENING_DIM);
    const AcDbObjectId block = acdbCurDwg()->addBlock(L"part");
    acdbCurDwg()->append(std::make_unique<TDbOpening>(), block);
    const AcDbObjectId reference = AddToMSpace(std::make_unique<AcDbBlockReference>(AcGePoint3d(), block));
    AcDbObjectIdArray picked;
    AcDbObjectIdArray references;
    // The same window is given twice, yet a repeated entity is listed once. The text on layer 0
    // and the one that is no standard label stay out, and the opening inside the block is
    // represented by its reference.
    Type(L"-2000,-2000|2000,2000|-2000,-2000|2000,2000|");
    EXPECT_EQ(SelectOpeningsWithLabels(L"\ncorner: ", picked, references, true, true), RTNORM);
    EXPECT_THAT(picked, testing::ElementsAre(door, label, reference));
    EXPECT_THAT(references, testing::ElementsAre(reference));
}

TEST_F(LabelTexts, StandardLabelsAndTheirLayers) {
    // Case, a hyphen after the letter and a letter O in place of a zero do not matter.
    for (const wchar_t* label : {L"M1021", L"c-1515", L"M1O21"})
        EXPECT_TRUE(IsStandardOpeningLabel(label)) << CString(label).Utf8();
    // Refused are a missing or overlong prefix, a pair of digits that is 00 (M0021, M1000) and a
    // letter among the digits.
    for (const wchar_t* label : {L"1021", L"M0021", L"M1000", L"M10A1", L"-1021", L"XYZ1021"})
        EXPECT_FALSE(IsStandardOpeningLabel(label)) << CString(label).Utf8();
    const CString name = LAY_OPENING_DIM;
    // Layers of an attached drawing are named "floor|NAME", and once bound "floor$0$NAME". Both
    // count, but a prefix without such a separator, as in "myNAME" below, does not.
    for (const CString& layer : {name.Lower(), L"floor|" + name, L"floor$0$" + name})
        EXPECT_TRUE(IsOpeningDimLayer(layer)) << layer.Utf8();
    EXPECT_FALSE(IsOpeningDimLayer(L"my" + name));
}
