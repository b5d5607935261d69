// The recent projects as the settings keep them between runs.
#include "module/project/palette/recent_projects.h"

#include "host/base/home.h"
#include "host/base/settings.h"
#include "package/services/user_settings.h"
#include "support/script.h"

namespace {

TRegProperty RecentKey() {
    return TRegProperty(GetRegLocation() + L"\\Settings", L"ProjectBar");
}

CString StoredList() {
    CString joined;
    RecentKey().GetValue(L"RecentProject", joined);
    return joined;
}

}  // namespace

TEST(RecentProjects, EmptyPiecesAreDroppedAPathMovesUpWhateverItsCaseAndEightAreKept) {
    const Desk desk;
    SetHomeDir(CString::FromUtf8(desk.HomeFile("")));
    RecentKey().SetValue(L"RecentProject", CString(L",/p/a.nqp,,/p/b.nqp,"));
    RecentProjects recent = RecentProjects::Load();
    EXPECT_EQ(recent.Paths(), std::vector<CString>({L"/p/a.nqp", L"/p/b.nqp"}));

    // The path as just opened replaces every spelling of it.
    recent.AddRecentProject(L"/P/A.nqp");
    EXPECT_EQ(recent.Paths(), std::vector<CString>({L"/P/A.nqp", L"/p/b.nqp"}));

    for (int i = 0; i < 8; ++i)
        recent.AddRecentProject(Format(L"/q/%d.nqp", i));
    ASSERT_EQ(recent.Paths().size(), 10u);
    recent.Save();
    EXPECT_EQ(StoredList(), L"/q/7.nqp,/q/6.nqp,/q/5.nqp,/q/4.nqp,/q/3.nqp,/q/2.nqp,/q/1.nqp,/q/0.nqp");
    FlushSettings();  // while the desk's home is there
}
