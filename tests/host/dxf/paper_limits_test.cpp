// The paper space limits in the header of a saved drawing, from which other programs take the paper of its sheet.
#include "support/script.h"

namespace {

constexpr const char* kLimits = R"(
import ezdxf
header = ezdxf.readfile('sheet.dxf').header
print([tuple(header[name]) if name in header else None for name in ('$PLIMMIN', '$PLIMMAX', '$LIMMIN', '$LIMMAX')]))";

// The paper of the PDF that another program prints the drawing on, in millimetres.
std::string PrintedPaper(const Desk& desk) {
    const ProcessResult printed =
        RunProcess({"env", "QT_QPA_PLATFORM=offscreen", "librecad", "dxf2pdf", "-a", "sheet.dxf"}, desk.Folder());
    if (printed.status != 0) return printed.errors;
    return RunPython(R"(
import re
box = re.search(rb'/MediaBox \[\s*0 0 ([\d.]+) ([\d.]+)', open('sheet.pdf', 'rb').read()).groups()
print([round(float(v) * 25.4 / 72) for v in box]))",
                     desk.Folder());
}

}  // namespace

// The limits follow the sheet's paper when it changes, also in a drawing that was saved with them before.
TEST(PaperLimits, FollowTheSheetsPaper) {
    const Desk desk;
    desk.Play("LINE|0,0|6000,3000||TILEMODE|0|PAGESETUP|A2|L||SAVEAS|:file sheet.dxf");
    EXPECT_EQ(RunPython(kLimits, desk.Folder()), "[(0.0, 0.0), (594.0, 420.0), None, None]\n");
    if (RunProcess({"sh", "-c", "command -v librecad"}).status == 0) {
        EXPECT_EQ(PrintedPaper(desk), "[594, 420]\n");
    }

    desk.Play("PAGESETUP|A3|P||QSAVE", "sheet.dxf");
    EXPECT_EQ(RunPython(kLimits, desk.Folder()), "[(0.0, 0.0), (297.0, 420.0), None, None]\n");
}

// Another program's lower corner of the paper and its model limits are written back as they were.
TEST(PaperLimits, KeepWhatAnotherProgramSetBesideThePaper) {
    const Desk desk;
    RunPython(R"(
import ezdxf, re
doc = ezdxf.new(units=4)
doc.layouts.get('Layout1').page_setup(size=(420, 297), margins=(0, 0, 0, 0), units='mm')
doc.modelspace().add_line((0, 0), (100, 100))
doc.saveas('sheet.dxf')
# ezdxf writes the limits of its own layouts, so they are set in the text.
text = open('sheet.dxf').read()
for name, (x, y) in {'PLIMMIN': (-5, -5), 'PLIMMAX': (12, 9), 'LIMMIN': (-100, -100), 'LIMMAX': (42000, 29700)}.items():
    text = re.sub(r'\$%s\n 10\n[^\n]*\n 20\n[^\n]*\n' % name, '$%s\n 10\n%g\n 20\n%g\n' % (name, x, y), text)
open('sheet.dxf', 'w').write(text))",
              desk.Folder());
    desk.Play("LINE|0,0|50,0||QSAVE", "sheet.dxf");
    EXPECT_EQ(RunPython(kLimits, desk.Folder()),
              "[(-5.0, -5.0), (420.0, 297.0), (-100.0, -100.0), (42000.0, 29700.0)]\n");
}
