/*
 * Drives the TBindReference dialog with played scripts over small DXF trees that Python writes
 * into a fresh Desk folder, then reads the results back from disk with ezdxf. Two ways of output
 * are covered: copies written to a second folder, with the sources untouched, and replacement in
 * place, where open windows and .bak files matter too. The remaining tests cover how folders are
 * chosen and which ones are refused. Where a test needs the tree, kTree must run before the script
 * is played, since the dialog is given paths inside it.
 */
#include "support/script.h"

namespace {

// plan.dxf and sub/plan2.dxf refer to a.dxf, which refers to b.dxf, and to a missing drawing; PLAN3.DXF to a.dxf.
constexpr char kTree[] = R"(
import ezdxf, os
os.makedirs('tree/sub')
b = ezdxf.new('R2010', units=4); b.modelspace().add_circle((0, 0), 100, dxfattribs={'layer': 'AXIS'}); b.saveas('tree/b.dxf')
a = ezdxf.new('R2010', units=4); a.modelspace().add_line((0, 0), (1000, 0), dxfattribs={'layer': 'WALL'})
a.add_xref_def('b.dxf', 'b'); a.modelspace().add_blockref('b', (500, 500)); a.saveas('tree/a.dxf')
for path, ref in [('tree/plan.dxf', 'a.dxf'), ('tree/sub/plan2.dxf', '../a.dxf'), ('tree/PLAN3.DXF', 'a.dxf')]:
    p = ezdxf.new('R2010', units=4)
    p.add_xref_def(ref, 'a'); p.modelspace().add_blockref('a', (0, 0))
    if 'PLAN3' not in path:
        p.add_xref_def('missing.dxf', 'missing'); p.modelspace().add_blockref('missing', (0, 5000))
    p.saveas(path)
)";

// The blocks that are no longer references, and the layers, of each copy.
constexpr char kReadCopies[] = R"(
import ezdxf, os
for f in ['out/plan.dxf', 'out/sub/plan2.dxf', 'out/PLAN3.DXF']:
    d = ezdxf.readfile(f)
    blocks = sorted(b.name for b in d.blocks if not b.name.startswith('*') and not b.block.is_xref)
    print(f, blocks, sorted(l.dxf.name for l in d.layers if 'WALL' in l.dxf.name or 'AXIS' in l.dxf.name))
print(sorted(os.listdir('out')), sorted(os.listdir('tree')))
)";

// The list mixes files and a folder: "sub" stands for the drawing inside it, so three entries give
// three bound drawings. The double backslash leaves a backslash and an n in the script, not a line
// break. The caller passes the control of the naming mode, 5304 or 5305, as text.
std::string Bind(const Desk& desk, const char* mode) {
    return "TBindReference|:set 5301 " + desk.File("tree") + "|:set 5302 \"plan.dxf\\nsub\\nPLAN3.DXF\"|:check " +
           mode + " on|:set 5307 " + desk.File("out") + "|:click 1|";
}

TEST(BindReferences, BothModesBindNestedReferencesIntoCopiesAndTheSourcesKeepTheirBytes) {
    const Desk desk;
    RunPython(kTree, desk.Folder());
    // Taken before the first run, so that the comparison at the end covers both runs.
    const std::string sources = ReadFile(desk.File("tree/plan.dxf")) + ReadFile(desk.File("tree/sub/plan2.dxf"));

    // A reference that can't be found is reported, but its drawing still counts among the three
    // that were bound.
    const Drawing bound = desk.Play(Bind(desk, "5304"));
    EXPECT_THAT(bound.transcript, AllOf(HasSubstr("缺失外部参照 missing"), HasSubstr("3张图纸已绑定参照！")));
    // Under 5304 a name gets the reference it came from as prefix: WALL of a.dxf becomes a$0$WALL,
    // and b, nested in a, becomes the block a$0$b. The folder listings show that neither a.dxf nor
    // b.dxf is copied to the output and that nothing is added beside the sources.
    EXPECT_EQ(RunPython(kReadCopies, desk.Folder()),
              "out/plan.dxf ['a', 'a$0$b'] ['a$0$WALL', 'b$0$AXIS']\n"
              "out/sub/plan2.dxf ['a', 'a$0$b'] ['a$0$WALL', 'b$0$AXIS']\n"
              "out/PLAN3.DXF ['a', 'a$0$b'] ['a$0$WALL', 'b$0$AXIS']\n"
              "['PLAN3.DXF', 'plan.dxf', 'sub'] ['PLAN3.DXF', 'a.dxf', 'b.dxf', 'plan.dxf', 'sub']\n");

    // The second run writes to the same output folder, over the copies of the first. Under 5305
    // names carry no prefix, so blocks and layers keep the names they had in a.dxf and b.dxf.
    desk.Play(Bind(desk, "5305"));
    EXPECT_THAT(RunPython(kReadCopies, desk.Folder()), HasSubstr("out/plan.dxf ['a', 'b'] ['AXIS', 'WALL']"));
    EXPECT_EQ(ReadFile(desk.File("tree/plan.dxf")) + ReadFile(desk.File("tree/sub/plan2.dxf")), sources);
}

// The open drawing is bound in its window, so that saving it again (which backs it up) keeps the binding; a backup
// that was there before keeps its bytes, and those that the run's saves made go.
TEST(BindReferences, ReplacingBindsTheOpenDrawingInPlaceAndLeavesOnlyOlderBackups) {
    const Desk desk;
    RunPython(kTree, desk.Folder());
    // Only PLAN3 has a backup beforehand; plan.dxf and sub/plan2.dxf have none, which lets the
    // final listing tell old backups from new ones.
    RunPython("open('tree/PLAN3.bak', 'w').write('older')", desk.Folder());
    const Drawing d = desk.Play("TBindReference|:check 5306 on|:set 5301 " + desk.File("tree") +
                                    "|:set 5302 \"plan.dxf\\nsub\\nPLAN3.DXF\"|:check 5304 on|:click 1|QSAVE|",
                                desk.File("tree/plan.dxf"));
    // Ticked before anything else is filled in, the box asks for nothing yet.
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("3张图纸已绑定参照！"), Not(HasSubstr("[box]"))));
    // plan.bak comes from the QSAVE after the run, not from the binding. No plan2.bak is listed,
    // and PLAN3.bak still reads "older".
    EXPECT_EQ(RunPython(R"(
import ezdxf, os
for f in ['tree/plan.dxf', 'tree/PLAN3.DXF']:
    print(f, sorted(b.name for b in ezdxf.readfile(f).blocks if not b.name.startswith('*') and not b.block.is_xref))
print(sorted(f for f in os.listdir('tree') + os.listdir('tree/sub') if f.endswith('.bak')), open('tree/PLAN3.bak').read())
)",
                        desk.Folder()),
              "tree/plan.dxf ['a', 'a$0$b']\ntree/PLAN3.DXF ['a', 'a$0$b']\n['PLAN3.bak', 'plan.bak'] older\n");
}

// A drawing open in a window behind the current one is bound there too: saving that window keeps the binding.
TEST(BindReferences, ReplacingBindsADrawingOpenBehindTheCurrentOneInItsWindow) {
    const Desk desk;
    RunPython(kTree, desk.Folder());
    // plan.dxf is opened first and PLAN3.DXF on top of it, so plan.dxf is behind when the run
    // starts. The second OPEN goes back to it, and QSAVE writes what its window holds: had only
    // the file on disk been bound, this save would put the references back.
    desk.Play("OPEN|:file " + desk.File("tree/PLAN3.DXF") + "|TBindReference|:check 5306 on|:set 5301 " +
                  desk.File("tree") + "|:set 5302 \"plan.dxf\\nPLAN3.DXF\"|:check 5304 on|:click 1|OPEN|:file " +
                  desk.File("tree/plan.dxf") + "|QSAVE|",
              desk.File("tree/plan.dxf"));
    EXPECT_EQ(RunPython(R"(
import ezdxf
print(sorted(b.name for b in ezdxf.readfile('tree/plan.dxf').blocks if not b.name.startswith('*') and not b.block.is_xref))
)",
                        desk.Folder()),
              "['a', 'a$0$b']\n");
}

TEST(BindReferences, TheFoldersAreChosenInTheFolderChooser) {
    const Desk desk;
    RunPython(kTree, desk.Folder());
    // The output folder has to exist before the script picks it, because the chooser refuses a
    // missing one.
    RunPython("import os; os.makedirs('out')", desk.Folder());
    // A cancelled chooser keeps what the edit holds; a missing folder is no answer.
    const Drawing d = desk.Play("TBindReference|:set 5307 typed|:click 5309|:folder|:get 5307|:click 5308|:folder " +
                                desk.File("tree") + "|:click 5309|:folder " + desk.File("out") +
                                "|:get 5301|:get 5307|:set 5302 PLAN3.DXF|:click 1|");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5307] typed"), HasSubstr("[5301] " + desk.File("tree")),
                                    HasSubstr("[5307] " + desk.File("out")), HasSubstr("1张图纸已绑定参照！")));
    EXPECT_THAT(RunPython("import os; print(os.listdir('out'))", desk.Folder()), HasSubstr("PLAN3.DXF"));
}

TEST(BindReferences, TheFolderChooserRefusesAMissingFolder) {
    const Desk desk;
    // Try hands back the exit status and the output, which this test needs because the script is
    // meant to fail.
    const ProcessResult run = desk.Try("TBindReference|:click 5308|:folder " + desk.File("nowhere") + "|");
    EXPECT_NE(run.status, 0);
    EXPECT_THAT(run.errors + run.output, HasSubstr("no such folder: " + desk.File("nowhere")));
}

TEST(BindReferences, TheSourceFolderIsRefusedAsTheOutput) {
    const Desk desk;
    RunPython(kTree, desk.Folder());
    const std::string source = ReadFile(desk.File("tree/plan.dxf"));
    // Click 2 closes the dialog, which stays open after the refusal.
    const Drawing d = desk.Play("TBindReference|:set 5301 " + desk.File("tree") + "|:set 5302 plan.dxf|:set 5307 " +
                                desk.File("tree") + "|:click 1|:click 2|");
    EXPECT_THAT(d.transcript,
                AllOf(HasSubstr("[box] 请选择另一个文件夹存放绑定参照后的文件!"), Not(HasSubstr("已绑定参照"))));
    EXPECT_EQ(ReadFile(desk.File("tree/plan.dxf")), source);
}

}  // namespace
