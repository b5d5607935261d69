/*
 * Runs a loop that turns picked walls into curtain walls or curtain walls into plain ones. Each
 * pass returns a status that steers the loop: RTNORM asks for more walls, RTKWORD switches the
 * direction and RTCAN ends the command. The direction and the material are kept in globals, so the
 * next run starts with the last choices.
 */
#include <array>

#include "module/app/selection_helpers.h"
#include "module/app/wall_picks.h"
#include "module/walls/curtain/commands.h"
#include "module/walls/wall_replace.h"
#include "package/services/layers.h"
#include "package/services/prompting.h"

namespace {

// The name is stored on the wall beside the style because several names share one: digits 4 and 5
// both give kStyleBrick and differ only in their text.
struct MaterialAnswer {
    const wchar_t* name;
    WallStyle style;
};

// By the digit that chooses it.
constexpr std::array<MaterialAnswer, 10> kAnswers{{{L"填充墙", kStyleInfill},
                                                   {L"加气块", kStyleAeratedBlock},
                                                   {L"空心砖", kStyleHollowBrick},
                                                   {L"石膏板", kStylePartition},
                                                   {L"砖", kStyleBrick},
                                                   {L"耐火砖", kStyleBrick},
                                                   {L"石材", kStyleStone},
                                                   {L"毛石", kStyleStone},
                                                   {L"钢筋砼", kStyleConcrete},
                                                   {L"混凝土", kStyleConcrete}}};

enum class Mode { WallToCurtain, CurtainToWall };

Mode g_nConvertCurtainMode = Mode::WallToCurtain;
int g_nCurtainToWallMaterial = 4;  // 砖

// RTNORM with objects, RTKWORD for the other mode, else RTCAN.
int PickWalls(const CString& what, const CString& option, const CString& type, TPickEntSet& picked) {
    wchar_t letter = 0;
    const int status = SelectEntitiesRepeatedWithKeyword(what + L"或[" + option + L"]<退出>: ", what + L": ",
                                                         TRBList::Type(type), picked, L"Q", letter);
    // Locked objects drop out after the pick, so RTNORM can come with an empty set. The conversion
    // loops then do nothing and the command asks again.
    if (status == RTNORM) LeaveOutLocked(picked);
    return status == RTNORM || status == RTKWORD ? status : RTCAN;
}

bool AskMaterial() {
    std::vector<CString> choices;
    for (size_t i = 0; i < kAnswers.size(); ++i)
        choices.push_back(Format(L"%s(%d)", kAnswers[i].name, i));
    // The keywords are the indices of kAnswers, so a changed table needs this list changed with
    // it. Enter gives RTNONE, which keeps the remembered material and counts as an answer.
    KyvExport::InitGetBegin(0, L"0 1 2 3 4 5 6 7 8 9");
    CString answer;
    const int status =
        acedGetKword(Format(L"\n请选择转换墙体材料:[%s]<%d>: ", Join(choices, L"/"), g_nCurtainToWallMaterial), answer);
    if (status == RTNORM) g_nCurtainToWallMaterial = answer.ToInt();
    return status == RTNORM || status == RTNONE;
}

int ConvertWallsToCurtainWalls() {
    TPickEntSet picked;
    const int status = PickWalls(L"\n请选择要转换为玻璃幕墙的墙", L"幕墙转墙(Q)", L"KYV_WALL", picked);
    if (status != RTNORM) return status;
    for (const AcDbObjectId id : picked)
        ReplaceWallByClass(id);
    return RTNORM;
}

int ConvertCurtainWallsToWalls() {
    TPickEntSet picked;
    const int status = PickWalls(L"\n请选择要转换为墙的玻璃幕墙", L"墙转幕墙{Q}", L"KYV_CURTAIN_WALL", picked);
    if (status != RTNORM) return status;
    if (!AskMaterial()) return RTCAN;

    const MaterialAnswer& material = kAnswers[g_nCurtainToWallMaterial];
    for (const AcDbObjectId id : picked) {
        // The material goes to the wall whose id the conversion returns. If that one cannot be
        // opened for writing, it is passed over and the rest are still converted.
        const TAcDbObjectPtr<TDbWall> wall(ConvertCurtainWallToWall(id), AcDb::kForWrite);
        if (!wall) continue;
        wall->SetStyle(material.style);
        wall->SetZ73WallMat(material.name);
        wall->SetLayerHatch2d(InitLayer(LAY_WALL_HATCH));
    }
    return RTNORM;
}

}  // namespace

void ConvertWallCurtainMode() {
    // Drops a selection made before the command, so that the first pass starts without one.
    acedSSSetFirst({});
    while (true) {
        const bool toCurtain = g_nConvertCurtainMode == Mode::WallToCurtain;
        const int status = toCurtain ? ConvertWallsToCurtainWalls() : ConvertCurtainWallsToWalls();
        if (status == RTCAN) return;
        if (status == RTKWORD) g_nConvertCurtainMode = toCurtain ? Mode::CurtainToWall : Mode::WallToCurtain;
    }
}
