"""Makes and judges drawings with ezdxf, the independent reader and writer of dxf_test.cpp."""
import math
import re

import ezdxf
from ezdxf import bbox
from ezdxf.lldxf.tagwriter import TagCollector


def make(path, version):
    """A drawing with every kind of entity that the version has."""
    doc = ezdxf.new(version, setup=["linetypes", "dimstyles", "styles"], units=4)
    doc.encoding = "gbk"
    doc.layers.add("墙体", color=3, linetype="DASHED").lock()
    doc.appids.add("OTHER")
    block = doc.blocks.new("门")
    block.add_arc((0, 0), 900, 0, 90)
    block.add_attdef("编号", (0, 0))
    model = doc.modelspace()
    line = model.add_line((0, 0), (1000, 500), {"layer": "墙体", "color": 1})
    circle = model.add_circle((50, 60), 70, {"extrusion": (0, 0, -1)})
    line.set_xdata("OTHER", [(1000, "备注"), (1005, circle.dxf.handle), (1010, (1, 2, 3)), (1071, 70000)])
    model.add_arc((0, 0), 10, 30, 200)
    model.add_point((3, 4))
    model.add_text("平面图Ł", dxfattribs={"insert": (5, 6), "rotation": 30})
    model.add_blockref("门", (100, 200), {"rotation": 90, "xscale": 2}).add_attrib("编号", "M1", (7, 8))
    model.add_polyline2d([(0, 0, 1), (10, 0, 0), (10, 10, 0)], format="xyb", close=True)
    model.add_polyline3d([(0, 0, 0), (1, 2, 3)])
    model.add_polyface().append_face([(0, 0, 0), (1, 0, 0), (1, 1, 1)])
    model.add_polymesh((2, 2)).set_mesh_vertex((1, 1), (5, 5, 5))
    for add in model.add_solid, model.add_trace, model.add_3dface:
        add([(0, 0), (4, 0), (0, 4), (4, 4)])
    model.add_linear_dim((0, 30), (0, 0), (100, 0)).render()
    doc.layout().add_text("图框")
    doc.layout().add_viewport((100, 100), (50, 40), (10, 20), 400)
    doc.views.new("一层", dxfattribs={"center": (100, 200), "height": 500, "width": 800})
    doc.ucs.new("斜", dxfattribs={"origin": (10, 0, 0), "xaxis": (0, 1, 0), "yaxis": (-1, 0, 0)})
    if version != "R12":
        add_modern(doc, line, circle)
    doc.saveas(path)


def add_modern(doc, line, circle):
    model = doc.modelspace()
    model.add_lwpolyline([(0, 0, 1, 2, 0.5), (9, 0, 0, 0, 0), (9, 9, 0, 0, 0)])
    model.add_mtext("说明文字" * 100 + "\\P第二段", dxfattribs={"insert": (1, 2)})
    model.add_ellipse((0, 0), (10, 5), 0.5, 0, 2)
    model.add_open_spline([(0, 0), (5, 5), (10, 0), (15, 5)])
    hatch = model.add_hatch()
    hatch.set_pattern_fill("ANSI31", scale=2)
    edges = hatch.paths.add_edge_path()
    edges.add_line((10, 0), (-10, 0))
    edges.add_arc((0, 0), 10, 0, 180, ccw=False)
    model.add_leader([(0, 0), (5, 5), (9, 5)])
    model.add_xline((0, 0), (1, 0))
    model.add_mline([(0, 0), (10, 0), (10, 10)])
    model.add_wipeout([(0, 0), (5, 5)])
    model.add_3dsolid()
    model.add_image(doc.add_image_def("site.png", (64, 48)), (0, 0), (64, 48))
    line.new_extension_dict().add_xrecord("NOTE").reset([(1, "kept"), (40, 1.5)])
    doc.rootdict.get_required_dict("OTHER").add_xrecord("DATA").reset([(10, (1, 2)), (340, circle.dxf.handle)])
    group = doc.groups.new("G")
    group.set_data([line, circle])
    for member in group:
        member.append_reactor_handle(group.dxf.handle)
    doc.layouts.new("二层").add_circle((0, 0), 5)
    doc.header.custom_vars.append("甲方", "A")
    doc.header.custom_vars.append("乙方", "B")


def audited(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    assert not auditor.errors and not auditor.fixes, [e.message for e in auditor.errors + auditor.fixes]
    return doc


def entity_types(path):
    """From the bare lines, since ezdxf refuses some of the sloppy files that Varnel opens."""
    lines = [line.strip() for line in open(path, encoding="latin-1")]
    types = [value for code, value in zip(lines[::2], lines[1::2]) if code == "0" or value == "ENTITIES"]
    types = types[types.index("ENTITIES") + 1:]
    return [name for name in types[:types.index("ENDSEC")] if name not in ("VERTEX", "ATTRIB", "SEQEND")]


def groups(entity):
    collector = TagCollector(dxfversion=entity.doc.dxfversion)
    entity.export_dxf(collector)
    # The owner that a vertex names, the case of a line type and the order of a dictionary mean nothing.
    has_followers = entity.dxftype() in ("POLYLINE", "VERTEX", "INSERT", "ATTRIB")
    tags = [(code, value.upper() if code == 6 else value)
            for code, value in collector.tags if not (has_followers and code == 330)]
    return sorted(tags) if entity.dxftype() == "DICTIONARY" else tags


def assert_same(before_path, after_path):
    """Every object is still there under its handle, with the same groups."""
    before, after = ezdxf.readfile(before_path), audited(after_path)
    if before.dxfversion == "AC1009":
        assert after.dxfversion == "AC1032"
        for old, new in (before.views, after.views), (before.ucs, after.ucs):
            assert [e.dxf.name for e in old] == [e.dxf.name for e in new]
        for old, new in (before.modelspace(), after.modelspace()), (before.layout(), after.layout()):
            assert [(e.dxftype(), e.dxf.handle) for e in old] == [(e.dxftype(), e.dxf.handle) for e in new]
        return
    assert after.dxfversion == before.dxfversion
    assert list(after.header.custom_vars) == list(before.header.custom_vars)
    for handle, old in before.entitydb.items():
        if old.dxftype() not in ("TABLE", "SEQEND"):
            assert groups(old) == groups(after.entitydb[handle]), (groups(old), groups(after.entitydb[handle]))


def assert_moved(before_path, after_path, matrix):
    """Each entity lies where ezdxf's own transformation puts it."""
    before, after = ezdxf.readfile(before_path).modelspace(), audited(after_path).modelspace()
    assert len(before) == len(after)
    for old, new in zip(before, after):
        if old.dxftype() in ("3DSOLID", "XLINE"):
            continue
        old.transform(matrix)
        assert old.dxftype() == new.dxftype(), old
        wanted, found = bbox.extents([old]), bbox.extents([new])
        for a, b in zip(wanted, found):
            assert math.dist(a, b) < 0.05, (old, wanted, found)


TABLE_TYPES = {"TABLE", "ENDTAB", "APPID", "BLOCK_RECORD", "DIMSTYLE", "LAYER", "LTYPE", "STYLE", "UCS", "VIEW", "VPORT"}


def faults_of_save(first_path, second_path):
    """What is wrong with a save, and with a save of that save: each fault as a short text."""
    first, second = open(first_path, "rb").read(), open(second_path, "rb").read()
    faults = [] if first == second else ["the save of the save differs at byte %d" % next(
        i for i, (a, b) in enumerate(zip(first + b"\0", second + b"\1")) if a != b)]
    lines = [line.rstrip("\r") for line in first.decode("latin-1").split("\n")]
    section, record, opened, handles = None, None, None, set()
    for code, value in zip(lines[::2], lines[1::2]):
        if not code.strip().lstrip("-").isdigit():
            return faults + ["%r is no group code" % code]
        code = int(code)
        if code == 0:
            if opened:
                faults.append("%s: 102 %s is not closed" % (record, opened))
            record, opened = value, None
            if value == "ENDSEC":
                section = None
            elif value in TABLE_TYPES and section != "TABLES":
                faults.append("%s in %s" % (value, section))
        elif code == 2 and record == "SECTION":
            section = value
        elif section != "HEADER" and code == (105 if record == "DIMSTYLE" else 5):
            if value in handles:
                faults.append("%s %s is written twice" % (record, value))
            handles.add(value)
        elif code == 102 and value.startswith("{"):
            if opened:
                faults.append("%s: 102 %s inside %s" % (record, value, opened))
            opened = value
        elif code == 102 and value == "}":
            if not opened:
                faults.append("%s: a stray 102 }" % record)
            opened = None
    try:
        # Not recover.readfile, whose decoder takes only capitals in the \U+ escapes that other programs write.
        auditor = ezdxf.readfile(first_path).audit()
        faults += [e.message for e in auditor.errors + auditor.fixes]
    except Exception as error:
        faults.append("ezdxf cannot load it: %s" % str(error)[:200])
    return faults


def damage(source, path, case):
    """Writes the drawing at source with one kind of damage that other programs leave in files."""
    records = open(source, encoding="utf-8").read().split("\n  0\n")

    def index(kind, name):
        return next(i for i, record in enumerate(records)
                    if record.startswith(kind + "\n") and "\n  2\n%s\n" % name in record + "\n")

    if case == "block record without its type":
        i = index("BLOCK_RECORD", "*Paper_Space")
        records[i - 1:i + 1] = [records[i - 1] + "\n" + records[i].split("\n", 1)[1]]
    elif case == "block record type under another code":
        i = index("BLOCK_RECORD", "*Paper_Space0")
        records[i - 1:i + 1] = [records[i - 1] + "\n  2\n" + records[i]]
    elif case == "block record table without its name":
        records = [r.replace("TABLE\n  2\nBLOCK_RECORD\n", "TABLE\n  2\nBLOCK_RECORDS\n") for r in records]
    elif case == "image marker replaced":
        i = next(i for i, record in enumerate(records) if record.startswith("IMAGE\n"))
        records[i] = records[i].replace("AcDbEntity", "AcDbOther", 1)
    elif case == "layout missing":
        records = [r for r in records if not (r.startswith("LAYOUT\n") and "\n  1\n二层\n" in r)]
    elif case == "sheet record without its handle":
        i = index("BLOCK_RECORD", "*Paper_Space0")
        records[i] = "\n".join(records[i].split("\n")[:1] + records[i].split("\n")[3:])
    elif case == "text style cut short after its handle":
        i = index("STYLE", "Standard")
        records[i] = records[i].replace("\n330\n", "\n  0\n", 1)
    elif case == "dimension style without its name":
        i = index("DIMSTYLE", "EZDXF")
        records[i] = records[i].replace("\n  2\nEZDXF", "")
    elif case == "name of the tables made a record":
        records = [r.replace("SECTION\n  2\nTABLES", "SECTION\n  0\nTABLES") for r in records]
    elif case == "line whose handle lost its code to a type":
        i = next(i for i, record in enumerate(records) if record.startswith("LINE\n  5\n"))
        records[i] = records[i].replace("LINE\n  5\n", "LINE\n  0\n", 1)
    elif case == "vertex of a face mesh without its y":
        i = next(i for i, record in enumerate(records) if "\nAcDbPolyFaceMeshVertex\n 10\n" in record)
        records[i] = re.sub(r"(\nAcDbPolyFaceMeshVertex\n 10\n[^\n]*)\n 20\n[^\n]*", r"\1", records[i], count=1)
    elif case == "empty table without its name":
        records = [r.replace("TABLE\n  2\nUCS\n", "TABLE\n") for r in records if not r.startswith("UCS\n")]
    elif case == "end of the block records made a name":
        i = next(i for i, record in enumerate(records) if record == "ENDTAB" and records[i - 1].startswith("BLOCK_RECORD"))
        records[i - 1:i + 1] = [records[i - 1] + "\n  2\n" + records[i]]
    elif case == "dictionary of pictures without its handle":
        i = next(i for i, record in enumerate(records) if record.startswith("DICTIONARY\n") and "\nsite.png\n" in record)
        records[i] = "\n".join(records[i].split("\n")[:1] + records[i].split("\n")[3:])
    elif case == "multiline style cut short before its name":
        i = index("MLINESTYLE", "Standard")
        records[i] = records[i].replace("\n  2\nStandard\n", "\n  0\nStandard\n", 1)
    elif case == "layout without the height of its lower corner":
        i = next(i for i, record in enumerate(records) if record.startswith("LAYOUT\n") and "\n  1\nModel\n" in record)
        assert "\n 10\n0.0\n 20\n0.0\n 11\n" in records[i]
        records[i] = records[i].replace("\n 10\n0.0\n 20\n0.0\n 11\n", "\n 10\n0.0\n 11\n", 1)
    elif case == "multiline style without the offset of its last line":
        i = index("MLINESTYLE", "Standard")
        records[i] = records[i].replace("\n 49\n-0.5\n", "\n", 1)
    elif case == "layout without its name":
        i = next(i for i, record in enumerate(records) if record.startswith("LAYOUT\n") and "\n  1\nModel\n" in record)
        records[i] = records[i].replace("\n  1\nModel\n", "\n", 1)
    elif case == "default plot style without its handle":
        i = next(i for i, record in enumerate(records) if record.startswith("ACDBPLACEHOLDER\n"))
        records[i] = "\n".join(records[i].split("\n")[:1] + records[i].split("\n")[3:])
    elif case == "entry of the default plot style made a record":
        i = next(i for i, record in enumerate(records) if record.startswith("ACDBDICTIONARYWDFLT\n"))
        records[i] = records[i].replace("\n  3\nNormal\n", "\n  0\nNormal\n", 1)
    elif case == "root dictionary without its type":
        i = next(i for i, record in enumerate(records) if record.startswith("DICTIONARY\n"))
        records[i - 1:i + 1] = [records[i - 1] + "\n" + records[i].split("\n", 1)[1]]
    elif case == "root dictionary without its handle":
        i = next(i for i, record in enumerate(records) if record.startswith("DICTIONARY\n"))
        records[i] = "\n".join(records[i].split("\n")[:1] + records[i].split("\n")[3:])
    elif case == "root dictionary whose handle lost its code to a type":
        i = next(i for i, record in enumerate(records) if record.startswith("DICTIONARY\n"))
        records[i] = records[i].replace("DICTIONARY\n  5\n", "DICTIONARY\n  0\n", 1)
    elif case == "root entry without its name":
        i = next(i for i, record in enumerate(records) if record.startswith("DICTIONARY\n"))
        records[i] = records[i].replace("\n  3\nACAD_COLOR\n", "\n", 1)
    elif case == "root entry without its link":
        i = next(i for i, record in enumerate(records) if record.startswith("DICTIONARY\n"))
        start = records[i].index("\n  3\nACAD_COLOR\n350\n") + len("\n  3\nACAD_COLOR")
        records[i] = records[i][:start] + records[i][records[i].index("\n", start + len("\n350\n")):]
    elif case in ("root entry name made a record", "root entry link made a record"):
        i = next(i for i, record in enumerate(records) if record.startswith("DICTIONARY\n"))
        old = "\n  3\nACAD_COLOR\n" if case == "root entry name made a record" else "\nACAD_COLOR\n350\n"
        assert old in records[i]
        records[i] = records[i].replace(old, "\n  0\nACAD_COLOR\n" if case == "root entry name made a record"
                                        else "\nACAD_COLOR\n  0\n", 1)
    elif case == "dictionary of layouts without its handle":
        i = next(i for i, record in enumerate(records) if record.startswith("DICTIONARY\n") and "\nLayout1\n" in record)
        records[i] = "\n".join(records[i].split("\n")[:1] + records[i].split("\n")[3:])
    elif case in ("layout without its type", "layout type under another code"):
        i = next(i for i, record in enumerate(records) if record.startswith("LAYOUT\n") and "\n  1\nLayout1\n" in record)
        records[i - 1:i + 1] = [records[i - 1] + ("\n" if case == "layout without its type" else "\n  2\n") +
                                (records[i].split("\n", 1)[1] if case == "layout without its type" else records[i])]
    elif case == "dictionary of plot styles without its type":
        i = next(i for i, record in enumerate(records) if record.startswith("ACDBDICTIONARYWDFLT\n"))
        records[i - 1:i + 1] = [records[i - 1] + "\n" + records[i].split("\n", 1)[1]]
    else:
        raise ValueError(case)
    open(path, "w", encoding="utf-8").write("\n  0\n".join(records))


def root_names(path):
    return sorted(ezdxf.readfile(path).rootdict.keys())


def layout_names(path):
    return sorted(ezdxf.readfile(path).layouts.names())
