#include "host/base/home.h"
#include "host/base/path.h"
#include "module/fire/local_spray_dlg.h"
#include "module/fire/zone_label_dlg.h"
#include "module/fire/zone_names.h"
#include "module/fire/zone_schematic_dlg.h"
#include "support/dialog_bench.h"
#include "support/places.h"

namespace {

class FireZoneDialogs : public DialogBench {
protected:
    FireZoneDialogs() { SetHomeDir(CString::FromUtf8(home_.Path())); }

    static std::string Saved() { return Join(*ReadTextLines(FireZoneNameFilePath()), L",").Utf8(); }

private:
    TempDir home_;
};

TEST_F(FireZoneDialogs, TheNameListKeepsEachNameInItsSection) {
    ASSERT_TRUE(WriteTextLines(FireZoneNameFilePath(), {L"汽车库", L"[室]", L"办公室", L"[厅]", L"门厅", L"[其他]",
                                                        L"办公室", L"[室]", L"Lab"}));
    TWCStringList names;
    LoadFireZoneNames(names);
    // Names before the first header are 其他; a second run of 室 adds to the first.
    EXPECT_EQ(Join(names, L",").Utf8(), "门厅,办公室,Lab,汽车库,办公室");

    // A retyped name keeps its section in any letter case, the first of two; a new one goes to 其他; blank lines go.
    Queue(L"set 7072 门厅\\n\\nLAB\\n 办公室\\n展厅|click 1");
    EXPECT_EQ(CFireZoneEditNameDlg().DoModal(), IDOK);
    EXPECT_EQ(Saved(), "[厅],门厅,[室],LAB, 办公室,[卫],[其他],展厅");
    // In code page 936 with CR LF.
    const std::optional<std::string> bytes = ReadWholeFile(FireZoneNameFilePath());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->substr(0, 8), "[\xCC\xFC]\r\n\xC3\xC5");
}

TEST_F(FireZoneDialogs, AMissingNameFileIsMadeAndAFailedWriteKeepsTheDialog) {
    ASSERT_TRUE(RemoveFile(FireZoneNameFilePath()) || !FileExists(FireZoneNameFilePath()));
    Queue(L"set 7072 仓库|click 1");
    EXPECT_EQ(CFireZoneEditNameDlg().DoModal(), IDOK);
    EXPECT_EQ(Saved(), "[厅],[室],[卫],[其他],仓库");

    ASSERT_TRUE(RemoveFile(FireZoneNameFilePath()) && MakeFolders(FireZoneNameFilePath()));
    Queue(L"set 7072 仓库|click 1|get 7072|click 2");
    EXPECT_EQ(CFireZoneEditNameDlg().DoModal(), IDCANCEL);
    EXPECT_THAT(Noted(), AllOf(testing::HasSubstr("firezonename.txt"), testing::HasSubstr("仓库")));
}

TEST_F(FireZoneDialogs, LabelSettingsFollowTheNumberAndAreStoredOnOk) {
    g_fireZoneLabelOptions = {};
    // Without the number the total area goes off and greys; without the sub-zones too, unit and precision grey.
    Queue(
        L"choose 7029 #3|check 7018 off|get 7019|state 7019|state 7025|check 7020 off|state 7025|state 7029|"
        L"set 7026 1.2.3|get 7026|set 7026 12.5|click 1");
    EXPECT_EQ(CFireZoneLableSettingDlg().DoModal(), IDOK);
    EXPECT_EQ(Noted(),
              "[7019] off [7019] disabled [7025] enabled [7025] disabled [7029] disabled 请输入≥0的数值！ [7026] 300");

    // After a restart they are read back from the record.
    g_fireZoneLabelOptions = {};
    const CFireZoneLableSettingDlg loaded;
    EXPECT_EQ(loaded.Options().number, 0);
    EXPECT_EQ(loaded.Options().totalArea, 0);
    EXPECT_EQ(loaded.Options().subZone, 0);
    EXPECT_EQ(loaded.GetAreaPrecision(), 3);
    EXPECT_DOUBLE_EQ(loaded.GetOutlineWidth(), 12.5);
    EXPECT_FALSE(loaded.IsNumberAndTotalArea());

    // 取消 keeps a new precision in memory only.
    Queue(L"check 7020 on|choose 7029 #1|click 2");
    EXPECT_EQ(CFireZoneLableSettingDlg().DoModal(), IDCANCEL);
    EXPECT_EQ(g_fireZoneLabelOptions.precision, 1);
    g_fireZoneLabelOptions = {};
    EXPECT_EQ(CFireZoneLableSettingDlg().GetAreaPrecision(), 3);
}

TEST_F(FireZoneDialogs, TheSchematicStoresItsBoxesHoweverItCloses) {
    g_fireZoneSchematic = {};
    Queue(L"get 40238|check 40240 off|click 2");
    EXPECT_EQ(CFireZoneSchematicDlg().DoModal(), IDCANCEL);
    EXPECT_EQ(Noted(), "[40238] off");
    g_fireZoneSchematic = {};
    EXPECT_EQ(CFireZoneSchematicDlg().Options().labels, 1);  // 取消 took nothing

    // A click on 轴网 takes every box at once, so that 取消 keeps them.
    Queue(L"check 40240 off|check 40238 on|check 40239 off|click 2");
    CFireZoneSchematicDlg().DoModal();
    g_fireZoneSchematic = {};
    const CFireZoneSchematicDlg loaded;
    EXPECT_EQ(loaded.Options().axisNet, 0);
    EXPECT_EQ(loaded.Options().labels, 0);
    EXPECT_EQ(loaded.Options().deleteSource, 1);
}

TEST_F(FireZoneDialogs, TheSprinklerAreaIsCheckedAndShownWithTheDecimals) {
    g_localSpray = {};
    LocalSprayDlg dialog;
    dialog.SetAreaDecimals(1);
    EXPECT_EQ(dialog.FormatArea(10000.0 * 5000).Utf8(), "50.0");
    Queue(L"set 7008 12a|get 7008|set 7008 12.345|get 7008|state 5435|close");
    dialog.DoModal();
    EXPECT_EQ(Noted(), "请输入≥0的数值。 [7008] 500.0 [7008] 12.3 [5435] disabled");
}

}  // namespace
