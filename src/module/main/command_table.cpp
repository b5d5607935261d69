#include "module/main/command_table.h"

#include "host/editor/commands.h"
#include "package/entities/walls/wall.h"

// Where the handlers are declared, one folder after the other.

// app
#include "module/tools/commands.h"

// walls
#include "module/walls/commands.h"
#include "module/walls/curtain/commands.h"
#include "module/walls/tools/commands.h"

// openings
#include "module/openings/edit/commands.h"
#include "module/openings/insert/commands.h"

// door and window check
#include "module/doorwin_check/commands.h"

// accessories
#include "module/accessories/commands.h"

// blocks
#include "module/blocks/commands.h"

// columns
#include "module/columns/commands.h"

// layers
#include "module/layers/commands.h"

// roofs
#include "module/roofs/commands.h"

// stairs
#include "module/stairs/commands.h"

// fire

// project
#include "module/project/commands.h"

// convert
#include "module/convert/commands.h"

// views
#include "module/settings/commands.h"
#include "module/views/commands.h"
#include "package/widgets/screen_menu.h"

// fire
#include "module/fire/commands.h"

// rooms
#include "module/rooms/boundary/commands.h"
#include "module/rooms/from_text/commands.h"
#include "module/rooms/households/commands.h"
#include "module/rooms/query/commands.h"
#include "module/rooms/search/commands.h"
#include "module/rooms/statistics/commands.h"

namespace {

constexpr int kModal = ACRX_CMD_MODAL;
constexpr int kTransparent = ACRX_CMD_TRANSPARENT;
constexpr int kPickFirst = ACRX_CMD_USEPICKSET;
constexpr int kRedraw = ACRX_CMD_REDRAW;
constexpr int kDefun = ACRX_CMD_DEFUN;
constexpr int kNoNewStack = ACRX_CMD_NONEWSTACK;

constexpr STArxCommandTable kCommands[] = {
    {L"TUnionScale", TUnionScale, kModal},
    {L"TCurtainWall", DrawCurtainWall, kModal},
    {L"TCornerWin", InsertCornerWindows, kModal},
    {L"TRect", DrawRect, kModal},
    {L"TStrm", DrawRainPipeInlet, kModal},
    {L"TGroupFloor", GroupFloorCommand, kNoNewStack},
    {L"TSavexe", TSavexe, kModal},
    {L"IMap2DPrep", IMap2DPrep, kModal},
    {L"TOpTem", BuildOpeningPrototype, kPickFirst},
    {L"TConvKyv", TConvKyv, kModal},
    {L"TWALL", DrawWalls, kModal},
    {L"TDivWall", DivideWallEqually, kPickFirst},
    {L"TSWALL", ConvertLinesToWalls, kModal},
    {L"TDoorLine", EditDoorLines, kPickFirst},
    {L"TPartWall", SplitWallPart, kPickFirst},
    {L"TSetWinLab", EditLabelRules, kPickFirst},
    {L"TConvertCurtain", ConvertWallCurtainMode, kPickFirst},
    {L"TOpening", InsertOpenings, kModal},
    {L"TOpeningLib", TOpeningLib, kModal},
    {L"TBayOpening", InsertBayOpenings, kModal},
    {L"THoldOpening", InsertHoles, kModal},
    {L"TReplaceOpening", ReplaceOpenings, kPickFirst},
    {L"TMirWinLR", FlipOpeningsLeftRight, kPickFirst},
    {L"TMirWinIO", FlipOpeningsInsideOutside, kPickFirst},
    {L"TMirWinText", MirrorOpeningLabels, kPickFirst},
    {L"TVRCamera", TVRCamera, kModal},
    {L"T3DO", T3DO, kModal},
    {L"TSol2Face", TSol2Face, kPickFirst},
    {L"TMergeFace", TMergeFace, kPickFirst},
    {L"THideEdge", THideEdge, kModal},
    {L"TPoly2Face", TPoly2Face, kPickFirst},
    {L"TEntOrderInBlk", TEntOrderInBlk, kModal},
    {L"TBlkLay", TBlkLay, kPickFirst},
    {L"TBlkName", TBlkName, kPickFirst},
    {L"TBlkBasePt", TBlkBasePt, kPickFirst},
    {L"TBlkBuild", TBlkBuild, kPickFirst},
    {L"TBlkConv", TBlkConv, kPickFirst},
    {L"TOsnapWall", [] {}, kTransparent},  // kept for old menus and scripts: it does nothing
    {L"TogWallBase", ToggleWallBase, kTransparent},
    {L"TObjView", TObjView, kTransparent},
    {L"TObjInfo", TObjInfo, kTransparent},
    {L"TListSym", ListSymbolTable, kTransparent},
    {L"TDeviation", TDeviation, kTransparent},
    {L"TLineBold", TLineBold, kTransparent},
    {L"TSelObj", TSelObj, kRedraw},
    {L"TChEWallHeight", ChangeExtWallHeight, kPickFirst},
    {L"TMarkExtWall", MarkExternalWalls, kPickFirst},
    {L"TMarkIntWall", MarkInternalWalls, kPickFirst},
    {L"THLExtWall", HighlightExternalWalls, kPickFirst},
    {L"TWall2Curve", OffsetCurveFromWall, kPickFirst},
    {L"TOffset", OffsetWallSide, kPickFirst},
    {L"TAlignWall", AlignWallSide, kPickFirst},
    {L"TAdjWallBase", AdjustWallBaseLine, kPickFirst},
    {L"TShapeWall", ShapeWallElevation, kPickFirst},
    {L"TWallAlignRoof", AlignWallsToRoofs, kPickFirst},
    {L"TSlabAlignRoof", AlignSlabsToRoofs, kPickFirst},
    {L"TDelWallShape", DeleteWallShape, kPickFirst},
    {L"TAddInsulate", AddInsulation, kPickFirst},
    {L"TDelInsulate", DeleteInsulation, kPickFirst},
    {L"TFixWall", FixWallJoints, kPickFirst},
    {L"TFixWallEx", FixWallJointsEx, kPickFirst},
    {L"TMARKWALL", AutoMarkWalls, kPickFirst},
    {L"TChWallTerm", ToggleWallTerm, kPickFirst},
    {L"TChHeight", ChangeWallHeight, kPickFirst},
    {L"TWallThick", ChangeWallThickness, kPickFirst},
    {L"TEXTTHICK", ChangeExtWallThickness, kPickFirst},
    {L"TRoflna", DrawRoofLine, kPickFirst},
    {L"TOutlna", DrawApron, kPickFirst},
    {L"TOutl3d", DrawApron3d, kPickFirst},
    {L"TElevDiff", DrawElevDiffSlab, kPickFirst},
    {L"TUpdSpace", SearchRooms, kPickFirst},
    {L"TEnUpdSpace", UpdateRooms, kPickFirst},
    {L"TSpArea", TSpArea, kPickFirst},
    {L"TSpOutline", OutlineRooms, kPickFirst},
    {L"TSpGround", MakeRoomFloors, kPickFirst},
    {L"TFloorArea", ReportFloorArea, kPickFirst},
    {L"TProjectArea", CountProjectArea, kPickFirst},
    {L"TApartArea", TApartArea, kPickFirst},
    {L"TPlusText", TPlusText, kModal},
    {L"TShareArea", MarkSharedAreas, kModal},
    {L"TSortSpace", SortRooms, kPickFirst},
    {L"TCountArea", TCountArea, kPickFirst},
    {L"TBanWin", DrawBandWindow, kModal},
    {L"TDelOpSlot", DeleteCasings, kPickFirst},
    {L"TChOpWidth", ChangeOpeningWidth, kPickFirst},
    {L"TOpSlot", EditCasings, kPickFirst},
    {L"TPolyHole", CutPolyHole, kModal},
    {L"TValidOp", TValidOp, kPickFirst},
    {L"TBatLabel", LabelEqualOpenings, kPickFirst},
    {L"TChWinLab", ChangeOpeningLabels, kPickFirst},
    {L"TChHWin", ToggleHighWindows, kPickFirst},
    {L"TExpWinFrame", ExpandWindowFrame, kPickFirst},
    {L"TMapWinFrame", MapWindowFrame, kPickFirst},
    {L"TFillOpening", FillOpenings, kModal},
    {L"TWDRegul", RegulariseOpenings, kModal},
    {L"TEquipment", PlaceEquipmentBoxes, kModal},
    {L"TPolyColu", PolylineToColumnCmd, kPickFirst},
    {L"TCornColu", InsertCornerColumn, kPickFirst},
    {L"TInsColu", InsertColumns, kPickFirst},
    {L"TFortiColu", InsertFortifyColumn, kModal},
    {L"TAlignColu", AlignColumns, kModal},
    {L"TAddPatch", AddWallPatch, kPickFirst | kRedraw},
    {L"TMUpdPatch", UpdateWallPatchManual, kPickFirst},
    {L"TAUpdPatch", UpdateWallPatchAuto, kPickFirst},
    {L"TUcsElev", TUcsElev, kPickFirst},
    {L"TObjEdit", EditObject, kPickFirst},
    {L"TSlopeRoof", SlopeRoofBelowEave, kPickFirst},
    {L"TDualSlopeRoof", GableRoof, kPickFirst},
    {L"TCuspRoof", CuspRoof, kPickFirst},
    {L"TRectRoof", RectRoof, kPickFirst},
    {L"TRectRoof2", RectRoofAtElevation, kPickFirst},
    {L"TSlopeRoof2", SlopeRoofAtElevation, kPickFirst},
    {L"TDualSlopeRoof2", GableRoofPlain, kPickFirst},
    {L"TCuspRoof2", CuspRoofAtElevation, kPickFirst},
    {L"TStep", TStep, kPickFirst},
    {L"TStepStoneSwitch", TStepStoneSwitch, kPickFirst},
    {L"TBalcony", DrawBalconies, kPickFirst},
    {L"TRailingSwitch", ToggleBalconyRailing, kPickFirst},
    {L"TSlab", DrawSlab, kPickFirst},
    {L"TVertSlab", DrawVertSlab, kPickFirst},
    {L"TLStair", DrawLineStair, kPickFirst},
    {L"TAStair", DrawArcStair, kPickFirst},
    {L"TCStair", DrawCurveStair, kPickFirst},
    {L"TRStair", DrawRectStair, kPickFirst},
    {L"TChangeRStair", ChangeRectStairWidth, kPickFirst},
    {L"TChangeStep", ChangeStepEdgeLine, kPickFirst},
    {L"THandRail", DrawHandRail, kPickFirst},
    {L"TCurveMesh", DrawCurveMesh, kPickFirst},
    {L"TRail", DrawRail, kPickFirst},
    {L"TAscent", TAscent, kPickFirst},
    {L"TElevator", LayoutElevators, kPickFirst},
    {L"TMultiStair", DrawMultiStair, kModal},
    {L"TDrawCrossStair", DrawCrossStair, kPickFirst},
    {L"TDrawParallelStair", DrawParallelStair, kPickFirst},
    {L"TDrawScissorsStair", DrawScissorsStair, kPickFirst},
    {L"TDrawCornerStair", DrawCornerStair, kPickFirst},
    {L"TDrawDoubleMulStair", DrawDoubleMulStair, kPickFirst},
    {L"TDrawTriangleStair", DrawTriangleStair, kPickFirst},
    {L"TDrawRectCornerStair", DrawRectCornerStair, kPickFirst},
    {L"TDrawAutoStair", DrawAutoStair, kPickFirst},
    {L"TTextToSpace", ConvertTextsToRooms, kPickFirst},
    {L"TRevPline", TRevPline, kPickFirst},
    {L"TBlockPoly", TBlockPoly, kPickFirst},
    {L"TCurvePoly", TCurvePoly, kPickFirst},
    {L"TSeOutline", TSeOutline, kPickFirst},
    {L"TElevOutline", TElevOutline, kPickFirst},
    {L"TClip", TClip, kPickFirst},
    {L"TUpdView", TUpdView, kTransparent},
    {L"TSaveLayout", TSaveLayout, kPickFirst},
    {L"TRestoreLayout", TRestoreLayout, kPickFirst},
    {L"TGetExtend", TGetExtend, kPickFirst},
    {L"TMkHide", TMkHide, kPickFirst},
    {L"TLocVis", TLocVis, kPickFirst},
    {L"TUnHide", TUnHide, kModal},
    {L"TFullView", TFullView, kModal},
    {L"TSaveView", TSaveView, kModal},
    {L"TLinePattern", DrawLinePattern, kModal},
    {L"TStairHand", DrawStairHandRail, kModal},
    {L"TLinkHand", LinkHandRails, kModal},
    {L"THatchAddHole", AddHoleToHatch, kPickFirst},
    {L"THatchDelHole", RemoveHoleFromHatch, kPickFirst},
    {L"TLayoutRot", TLayoutRot, kPickFirst},
    {L"TChScale", TChScale, kPickFirst},
    {L"TMakeVP", TMakeVP, kModal},
    {L"TLine2Face", TLine2Face, kPickFirst},
    {L"TRepBuild", ReportBuildingFigures, kModal},
    {L"TExtSpace", CreateOutlineRoom, kModal},
    {L"TConCheck", CheckCondensation, kModal},
    {L"TTitleFrame", TTitleFrame, kModal},
    {L"MCGL", AddSectionLintels, kModal},
    {L"TSectWin", TSectWin, kModal},
    {L"TTitleList", TTitleList, kModal},
    {L"TCustomize", TCustomize, kModal},
    {L"tmnload", ReloadScreenMenu, kModal},
    {L"tmnload1", ReloadScreenMenu, kModal},
    {L"TOffLayer", TOffLayer, kPickFirst},
    {L"TOffLayerByObj", TOffLayerByObj, kPickFirst},
    {L"TOffOtherLayer", TOffOtherLayer, kPickFirst},
    {L"TOnLayerByObj", TOnLayerByObj, kPickFirst},
    {L"TOnLayer", TOnLayer, kPickFirst},
    {L"TOpenAllLayer", TOpenAllLayer, kModal},
    {L"TFreezeLayer", TFreezeLayer, kPickFirst},
    {L"TFreezeOtherLayer", TFreezeOtherLayer, kPickFirst},
    {L"TUnFreezeLayer", TUnFreezeLayer, kPickFirst},
    {L"TLockLayer", TLockLayer, kPickFirst},
    {L"TLockOtherLayer", TLockOtherLayer, kPickFirst},
    {L"TUnLockLayer", TUnLockLayer, kPickFirst},
    {L"TResetLayer", TResetLayer, kPickFirst},
    {L"TResetAllLayer", TResetAllLayer, kPickFirst},
    {L"TUniteLayer", TUniteLayer, kPickFirst},
    {L"TChangeLayer", TChangeLayer, kPickFirst},
    {L"TLayerManager", TLayerManager, kModal},
    {L"TLayerConvert", TLayerConvert, kModal},
    {L"TUnfreezeAllLayer", TUnfreezeAllLayer, kModal},
    {L"TSwitchAllLayer", TSwitchAllLayer, kModal},
    {L"TMONO", TMONO, kModal},
    {L"TResColor", TResColor, kModal},
    {L"TResDefault", TResDefault, kModal},
    {L"TPelChangeColor", TPelChangeColor, kModal},
    {L"TSetting", TSetting, kModal},
    {L"TSettingEx", TSettingEx, kModal},
    {L"TLoadConfig", TLoadConfig, kModal},
    {L"TOptions", TOptions, kModal},
    {L"TProjectManager", ToggleProjectBarCommand, kTransparent | kPickFirst},
    {L"TProjectBar", ShowProjectBarCommand, kTransparent},
    {L"TSelectFloor", SelectFloorCommand, kTransparent},
    {L"TUnitSet", TUnitSet, kTransparent},
    {L"TBuildOutLine", TBuildOutLine, kTransparent},
    {L"TAddHole", TAddHole, kTransparent},
    {L"TLocalSpray", TLocalSpray, kTransparent},
    {L"TFireZoneSetting", TFireZoneSetting, kTransparent},
    {L"TFireZoneCreate", TFireZoneCreate, kTransparent},
    {L"TFireZoneUpdata", TFireZoneUpdata, kTransparent},
    {L"TEvacuationExit", TEvacuationExit, kTransparent},
    {L"THatchArea", THatchArea, kTransparent},
    {L"TFireZoneShow", TFireZoneShow, kTransparent},
    {L"TFireZoneCheck", TFireZoneCheck, kPickFirst},
    {L"TSpaceEvacuatePath", TSpaceEvacuatePath, kTransparent},
    {L"TWalkwayEvacuatePath", TWalkwayEvacuatePath, kPickFirst},
    {L"TRoofOutLet", DrawRoofDrainage, kPickFirst},
    {L"TJointLine", TJointLine, kPickFirst},
    {L"TSF3D", TSF3D, kPickFirst},
    {L"TBindReference", TBindReference, kPickFirst},
    {L"PC2z73", PC2z73, kPickFirst},
    {L"TExplodeBlock", TExplodeBlock, kPickFirst},
    {L"TExtractEntFromBlock", TExtractEntFromBlock, kPickFirst},
    {L"TBlkStatistics", TBlkStatistics, kPickFirst},
    {L"TMODIFYSPACEEDGE", ModifySpaceEdge, kPickFirst},
    {L"ORMAKINFO", ArchInfoCommand, kTransparent | kPickFirst},
    {L"TNewFloorRect", NewFloorRectCommand, kTransparent},
    {L"TModifyEntityControl", TModifyEntityControl, kTransparent | kPickFirst},
};

constexpr STArxCommandTable kLispFunctions[] = {
    {L"TViewDataMap", ViewDataMap, kPickFirst},
    {L"TKatana", BreakWallAtPoint, kPickFirst},
    {L"TGif2Jpg", ConvertGifToJpeg, kDefun},
    {L"TTga2Jpg", ConvertTgaToJpeg, kDefun},
    {L"TOpen", OpenDrawingFromFile, kDefun},
    {L"TPasteClip", TPasteClip, kPickFirst | kDefun},
    {L"TChamfer", ChamferWalls, kPickFirst | kDefun},
    {L"TFILLET", FilletWalls, kPickFirst | kDefun},
    {L"TUcsWall", SetUcsOnWall, kPickFirst | kDefun},
    {L"TDormer", AddDormers, kPickFirst | kDefun},
    {L"TCamera", TCamera, kDefun},
    {L"TCamLocator", TCamLocator, kDefun},
    {L"TCutDrawing", TCutDrawing, kDefun},
    {L"TCurve2Face", TCurve2Face, kPickFirst | kDefun},
    {L"TUnHideEdge", TUnHideEdge, kModal},
    {L"TRemoveDupObj", TRemoveDupObj, kModal},
    {L"TMove", TMove, kPickFirst | kDefun},
    {L"TDragMove", TDragMove, kPickFirst | kDefun},
    {L"TDragCopy", TDragCopy, kPickFirst | kDefun},
    {L"TModElev", TModElev, kPickFirst | kDefun},
    {L"TModElev1", TModElev1, kPickFirst | kDefun},
    {L"TMaxVport", TMaxVport, kDefun},
    {L"TResVport", TResVport, kDefun},
    {L"TConvertReliefmap", TConvertReliefmap, kPickFirst},
    {L"TMap2D", TMap2D, kPickFirst | kDefun},
    {L"_IGroupFloor", AssembleFloorsCommand, kDefun},
    {L"_IMap2D", IMap2D, kDefun},
    {L"_IZoomExt", IZoomExt, kDefun},
    {L"TWinLib2d", TWinLib2d, kDefun},
    {L"TDoorLib2d", TDoorLib2d, kDefun},
    {L"TWDLib3D", TWDLib3D, kDefun},
    {L"TRailLib", TRailLib, kDefun},
    {L"TEWinLib", TEWinLib, kDefun},
    {L"TEBalLib", TEBalLib, kDefun},
    {L"TResetLabPos", ResetLabelPositions, kPickFirst | kDefun},
    {L"TLabelFix", AddLabelSuffix, kPickFirst | kDefun},
    {L"TWin2Lib", AddPrototypeToLibrary, kDefun},
    {L"TOpXTem", FinishOpeningPrototype, kDefun},
};

}  // namespace

CommandTable ModuleCommands() {
    return kCommands;
}

CommandTable ModuleLispFunctions() {
    return kLispFunctions;
}
