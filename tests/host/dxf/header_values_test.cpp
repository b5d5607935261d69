// Header variables of a new drawing are saved whatever their value, so that another program reads what this one shows.
#include "support/script.h"

// Each is read by ezdxf as it is shown here; ezdxf's own defaults differ for LUPREC, AUPREC and FILLETRAD.
TEST(HeaderValues, AreWrittenWhenTheyEqualTheDefault) {
    struct Case {
        const char* name;
        const char* script;
        const char* header;
    };
    for (const Case& c : {
             Case{"untouched", "", "[0, 0, 0.0, 0.0, 1, 1]\n"},
             Case{"set to what they were", "LUPREC|0|AUPREC|0|FILLETRAD|0|", "[0, 0, 0.0, 0.0, 1, 1]\n"},
             Case{"changed and back", "LUPREC|3|LUPREC|0|FILLETRAD|300|", "[0, 0, 300.0, 0.0, 1, 1]\n"},
         }) {
        SCOPED_TRACE(c.name);
        const Desk desk;
        desk.Play(std::string(c.script) + "SAVEAS|:file saved.dxf");
        EXPECT_EQ(RunPython(R"(
import ezdxf
header = ezdxf.readfile('saved.dxf').header
print([header.get(name) for name in ('$LUPREC', '$AUPREC', '$FILLETRAD', '$CHAMFERA', '$FILLMODE', '$VISRETAIN')]))",
                            desk.Folder()),
                  c.header);
    }
}
