// A conversion that empties the railing or handrail layer into another points the stairs' 3D parts there too.
#include "host/db/fields.h"
#include "module/layers/layer_conversion.h"
#include "package/entities/stairs/multi_stair.h"
#include "package/entities/stairs/rect_stair.h"
#include "support/editor_fixture.h"

namespace {

class StairRailLayers : public Editor {
protected:
    static AcDbObjectId FieldLink(AcDbObjectId id, const char* name) {
        const TAcDbObjectPtr<AcDbEntity> stair(id);
        const FieldValue fields = ReadFields(*stair);
        const FieldValue* field = fields.Find(name);
        return field ? std::get<AcDbObjectId>(field->value) : AcDbObjectId();
    }
};

}  // namespace

TEST_F(StairRailLayers, FollowTheirKeysIntoAnExistingLayer) {
    AcDbDatabase& drawing = *acdbCurDwg();
    const AcDbObjectId rail = drawing.ensureLayer(L"RAIL");
    const AcDbObjectId handrail = drawing.ensureLayer(L"HANDRAIL");
    const AcDbObjectId targetRail = drawing.ensureLayer(L"A-RAIL");
    const AcDbObjectId rect = drawing.append(std::make_unique<TDbRectStair>());
    const AcDbObjectId multi = drawing.append(std::make_unique<TDbMultiStair>());
    const std::vector<CLayerData1> source{{L"栏杆", L"RAIL", {}, L"4", L"CONTINUOUS"},
                                          {L"扶手", L"HANDRAIL", {}, L"2", L"CONTINUOUS"}};
    const std::vector<CLayerData1> target{{L"栏杆", L"A-RAIL", {}, L"4", L"CONTINUOUS"},
                                          {L"扶手", L"A-HRAL", {}, L"2", L"CONTINUOUS"}};
    ApplyLayerMoves(PlanLayerConversion(source, target).moves);
    // RAIL's name was taken, so the railings go to A-RAIL; HANDRAIL was renamed and the handrails stay on it.
    EXPECT_EQ(SymbolName(rail), L"RAIL");
    EXPECT_EQ(SymbolName(handrail), L"A-HRAL");
    for (const AcDbObjectId stair : {rect, multi})
        EXPECT_EQ(FieldLink(stair, "railLayer"), targetRail);
}
