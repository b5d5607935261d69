"""Runs the benchmark programs named as arguments and prints their figures against the targets, as a Markdown table."""

import json
import os
import re
import statistics
import subprocess
import sys
from collections import defaultdict
from pathlib import Path
from typing import NamedTuple

RUNS = 3
MILLISECONDS_IN = {"ns": 1e-6, "us": 1e-3, "ms": 1, "s": 1e3}
MEMORY = "peak_MiB"
PDF_SIZE = "pdf_kB"
TEXTS = "texts"


class Row(NamedTuple):
    """A figure. `most` limits its ratio to the peer's or, without a peer, the figure itself."""

    what: str
    name: str
    most: float | None = None
    peer_what: str = ""
    peer: str | None = None


def pointer_move(walls, all_in_view):
    return f"PointerMoveAmongWalls/walls:{walls}/allInView:{all_in_view}"


# A benchmark that no row names is printed too, under its own name.
ROWS = {
    "dxf_bench": [
        Row("Open 200,000 lines", "Open", 1, "dxflib, parsing only", "ParseWithDxflib"),
        Row("Open 200,000 lines in the program, peak memory", f"PeakOfProgram/Open/{MEMORY}", 300),
        Row("Open 200,000 lines in the program, peak memory", f"PeakOfProgram/Open/{MEMORY}", None,
            "the program without a drawing", f"PeakOfProgram/Empty/{MEMORY}"),
        Row("Open 200,000 lines in the program, elapsed", "PeakOfProgram/Open", None, "without a drawing",
            "PeakOfProgram/Empty"),
        Row("Save 200,000 lines", "Save", 1, "opening them", "Open"),
    ],
    # Logarithmic growth alone would give 1.6 and linear growth 100; the rest is room for cache misses.
    "database_bench": [
        Row("Box query among 200,000", "Query/200000", 5, "among 2,000", "Query/2000"),
        Row("Append, query, undo among 200,000", "AppendQueryUndo/200000", 5, "among 2,000", "AppendQueryUndo/2000"),
    ],
    # Linear growth would give 4 for four times the plan.
    "convert_bench": [
        Row("Converting a line plan of 2,000 walls", "ConvertLineGrid/walls:2000", 5, "of 500", "ConvertLineGrid/walls:500"),
        Row("Duplicate check over 20,000 walls and 100,000 lines", "DuplicateCheck/walls:20000", 5,
            "a quarter of them", "DuplicateCheck/walls:5000"),
    ],
    "blocks_bench": [
        Row("TBlkStatistics, 20,000 references holding two each", "CountReferences/20000", 5, "4,000",
            "CountReferences/4000"),
        Row("TTitleList over 40 drawings", "ListSheets", 1.1, "opening them", "OpenDrawings"),
    ],
    "settings_bench": [
        Row("Applying a changed material fill, 20,000 walls", "ApplyChangedFill", 2, "one REGEN", "RegenPlan"),
    ],
    "draworder_bench": [
        Row(
            "Pick among 200,000 with a draw order",
            "PickAmong/objects:200000/sorted:1",
            2,
            "without one",
            "PickAmong/objects:200000/sorted:0",
        )
    ],
    "fire_zone_bench": [
        Row("TFireZoneUpdata over 20 floor drawings", "UpdateTotals/floors:20", 2.2, "10", "UpdateTotals/floors:10"),
        Row("The compartment check's table of 20 floors", "LoadCheckTable/floors:20", 2.2, "10",
            "LoadCheckTable/floors:10"),
    ],
    "evacuation_bench": [
        Row("Automatic evacuation paths, 240 rooms", "AutomaticPaths/rooms:240", 1000),
        Row("Automatic evacuation paths, 960 rooms", "AutomaticPaths/rooms:960", 4.8, "240", "AutomaticPaths/rooms:240"),
        Row("The compartment check reading 5,000 compartments again", "RereadCompartments/compartments:5000", 6,
            "1,000", "RereadCompartments/compartments:1000"),
    ],
    "door_window_check_bench": [
        Row("A refresh of the door and window check, 10,000 openings", "RefreshCheck/openings:10000", 6, "2,000",
            "RefreshCheck/openings:2000"),
    ],
    "dbf_bench": [Row("Scan 200,000 records", "ScanTable", 1, "shapelib", "ScanWithShapelib")],
    "step_bench": [
        Row("TStep on the outside, 5,100 walls", "StepOnTheOutside/bays:50", 12, "480 walls", "StepOnTheOutside/bays:15")
    ],
    "stair_bench": [
        Row("Plan of 2,000 stairs of every kind, per stair", "DrawStairPlans/2000", 2, "of 200", "DrawStairPlans/200")
    ],
    # A move as the window takes it, painted; beside it the dragged stair's own share, which has no target.
    "multi_stair_jig_bench": [
        Row("Pointer move, TMultiStair path of 60 steps", "PointerMoveDraggingStair/steps:60", 16),
        Row("Pointer move, TMultiStair path of 60 steps", "PointerMoveDraggingStair/steps:60", 2, "20 steps",
            "PointerMoveDraggingStair/steps:20"),
        Row("TMultiStair's dragged stair laid out and drawn, 60 steps", "DraggedStairLaidAndDrawn/steps:60", None,
            "20 steps", "DraggedStairLaidAndDrawn/steps:20"),
    ],
    # The edit renumbers the frame at the drawing's extents, which the index gives without a walk.
    "floor_table_bench": [
        Row("A whole-drawing row edited, 200,000 lines", "EditWholeDrawingRow/lines:200000", 2, "2,000 lines",
            "EditWholeDrawingRow/lines:2000"),
    ],
    "group_floor_bench": [
        Row("_IGroupFloor, 20 floors of 2,048 walls", "AssembleFloors/floors:20", 25, "1 floor",
            "AssembleFloors/floors:1"),
    ],
    # Four times the units along four times the segments: linear growth gives 4.
    "path_array_bench": [
        Row(f"Path array of 2,000 units on 400 segments, {view}", f"DrawPathArray/400/{kind}", 6,
            "500 units on 100", f"DrawPathArray/100/{kind}")
        for view, kind in [("plan", 0), ("3D", 1)]
    ],
    "wall_bench": [Row("Add a wall among 20,000", "AddWallAmong/20000", 2, "among 200", "AddWallAmong/200")],
    "arrangement_bench": [
        Row(what, name, 3, "GEOS polygonize", "GeosPolygonizesTenThousandRooms")
        for what, name in [
            ("Faces of 10,000 rooms", "ArrangeTenThousandRooms"),
            ("Search 10,000 rooms", "SearchTenThousandRooms/0"),
            ("Search 10,000 rooms, with net outlines", "SearchTenThousandRooms/1"),
        ]
    ],
    "program_bench": [
        Row(f"TWALL, 20,200 walls {how}", f"DrawGrid/{way}/bays:100", 6, "5,100 walls", f"DrawGrid/{way}/bays:50")
        for how, way in [("one by one", "WallByWall"), ("in long strokes", "LongStrokes")]
    ]
    + [Row("First start to a painted window and exit, elapsed", "FirstStart", 1000)]
    + [
        Row(f"One line of 1,000,000 characters {where}", f"TypeLongLine/{how}/chars:1000000", 10, "100,000",
            f"TypeLongLine/{how}/chars:100000")
        for where, how in [("at a prompt", "AtAPrompt"), ("while dragging", "WhileDragging")]
    ],
    # One operation of each command on a floor built in the same run; a cost that follows the floor would give 100.
    "floor_bench": [
        Row(f"{what}, {rooms:,} rooms", f"Floor/{name}/rooms:{rooms}", most, "24 rooms", f"Floor/{name}/rooms:24")
        for name, what in [
            ("Walls", "TWALL drawing the floor, per wall"),
            ("Doors", "TOpening putting a door into each room, per door"),
            ("TWALL", "TWALL, a partition across a room"),
            ("TOpeningFree", "TOpening, a window put freely"),
            ("TOpeningCentred", "TOpening, a window centred in its pier"),
            ("TOpeningFillSegment", "TOpening, a window filling its pier"),
            ("TOpeningEqualDivision", "TOpening, a window dividing a wall"),
            ("TOpeningReplace", "TOpening, a door replaced by a window"),
            ("TOpeningDelete", "TOpening, a window deleted"),
            ("TInsColu", "TInsColu, a column"),
            ("TUpdSpace", "TUpdSpace on one room"),
            ("TBalcony", "TBalcony, a balcony"),
            ("TLStair", "TLStair, a stair"),
            ("COPY", "COPY of a wall"),
            ("MOVE", "MOVE of a wall"),
            ("ERASE", "ERASE of a wall"),
            ("U", "U of a command"),
            ("GripDrag", "A wall dragged by its grip"),
        ]
        for rooms, most in [(240, None), (2400, 2)]
    ],
    "room_search_bench": [
        Row(f"TUpdSpace, 10,000 {how} rooms", f"SearchRooms/{run}/10000", 6, "2,500 rooms", f"SearchRooms/{run}/2500")
        for how, run in [("new", "first"), ("existing", "again")]
    ],
    # Both sides quantise or convert the colours and encode the same 500 pictures into an AVI file of the same codec.
    "avi_bench": [
        Row(f"Recording 500 frames of 1196 × 696, {what}", f"RecordFrames/codec:{codec}", 1, "ffmpeg encoding them",
            f"FfmpegEncodesFrames/codec:{codec}")
        for what, codec in [("8-bit uncompressed", 0), ("Motion JPEG", 1)]
    ],
    # Linear growth would give 4 for four times the walls.
    "flat_map_bench": [
        Row("TMap2D of a hidden-line view, 2,048 walls with windows", "FlatMapOfWalls/walls:2048", 5, "512",
            "FlatMapOfWalls/walls:512"),
    ],
    # Hiding grows with the objects: five times as many would give 5 if growth were linear.
    "views_bench": [
        Row("TSeOutline's regions over 20,200 lines on a 100 mm grid", "OutlineRegionsOfAGrid", 3, "GEOS polygonize",
            "GeosPolygonizesAGrid"),
        Row("TMkHide and TUnHide of 50,000 objects", "HideAndShowAll/objects:50000", 6, "10,000",
            "HideAndShowAll/objects:10000"),
    ],
    "hidden_lines_bench": [Row("Hidden-line outline, 30 floors", "OutlineOfFloors/30", 3.5, "10 floors", "OutlineOfFloors/10")],
    "roof_bench": [
        Row("Slope roof over 200 corners, an angle per edge", "SlopeRoof/200", 50),
        Row("Slope roof over 200 corners, one angle", "SlopeRoofOneAngle/200", None, "CGAL", "CgalRoofOneAngle/200"),
        Row("Slope roof over 2,000 corners, one angle", "SlopeRoofOneAngle/2000", 1, "CGAL", "CgalRoofOneAngle/2000"),
    ],
    # Ten times the corners may cost fifteen times as much; opening is the whole process, the program's start included.
    "roof_drawing_bench": [
        Row("Open a drawing of one slope roof of 200 corners", "OpenRoofDrawing/corners:200", None, "empty drawing",
            "OpenRoofDrawing/corners:0"),
        Row("Open a drawing of one slope roof of 2,000 corners", "OpenRoofDrawing/corners:2000", 15, "200 corners",
            "OpenRoofDrawing/corners:200"),
        Row("Save a slope roof of 2,000 corners", "SaveRoofDrawing/corners:2000", 15, "200 corners",
            "SaveRoofDrawing/corners:200"),
        Row("Draw the plan of a slope roof of 2,000 corners", "DrawRoofPlan/corners:2000", 15, "200 corners",
            "DrawRoofPlan/corners:200"),
        Row("TSlopeRoof2 over 2,000 corners, saved", "CreateRoof/corners:2000", 1, "CGAL's skeleton",
            "CgalSkeleton/corners:2000"),
    ],
    "roof_fit_bench": [
        Row("TWallAlignRoof, 2,000 walls under 400 faces", "WallsUnderARoof/columns:40/rows:50", 4.5, "500 walls",
            "WallsUnderARoof/columns:20/rows:25"),
    ],
    "single_color_bench": [
        Row("TMONO, 200 layers of 100,000 entities", "MapToOneColour/layers:200", 4, "one layer",
            "MapToOneColour/layers:1"),
    ],
    # Both sides are whole processes that read the same DXF file and write one A1 page fitted to it.
    # The size of the same sheet's PDF, and the windows' labels that pdftotext finds in it, one to a window.
    "plot_bench": [
        row
        for walls in (128, 512, 2048)
        for row in (
            Row(f"PLOT of {walls:,} walls with windows to an A1 PDF, from the file", f"PlotFromFile/walls:{walls}", 1,
                "LibreCAD's dxf2pdf", f"LibreCadPrints/walls:{walls}"),
            Row(f"Size of that PDF, {walls:,} walls", f"PlotFromFile/walls:{walls}/{PDF_SIZE}", 1, "LibreCAD's",
                f"LibreCadPrints/walls:{walls}/{PDF_SIZE}"),
            Row(f"Labels that pdftotext finds in that PDF, of {walls:,}", f"PlotFromFile/walls:{walls}/{TEXTS}"),
            Row(f"Labels that pdftotext finds in LibreCAD's, of {walls:,}", f"LibreCadPrints/walls:{walls}/{TEXTS}"),
        )
    ]
    + [
        Row("PLOT alone, 2,048 walls with windows", "PlotAlone/walls:2048", None, "512", "PlotAlone/walls:512"),
        Row("PLOT alone, 512 walls with windows", "PlotAlone/walls:512", None, "128", "PlotAlone/walls:128"),
    ],
    # FreeCAD's figures are CPU time inside its own script; its roofs and stairs are solids with a thickness. Its roof
    # over the star is not timed: it is not the same roof (docs/performance.md).
    "arch_peer_bench": [
        Row("Slope roof in 3D over an L-shaped house", "OurRoofOverLHouse", 1, "FreeCAD's Arch roof",
            "FreecadRoofOverLHouse"),
        Row("Straight flight of 18 risers in 3D, per stair", "OurStraightStairs", 1, "FreeCAD's Arch stairs",
            "FreecadStraightStairs"),
    ],
    "layout_bench": [
        Row("Paint a layout, four viewports of 20,000 walls", "PaintLayout/viewports:4", 4.5, "one viewport",
            "PaintLayout/viewports:1"),
    ],
    "window_bench": [
        Row("Window ready, libraries loaded, elapsed", "WindowStart", 1000),
        Row("Pointer move, 20,000 walls", pointer_move(20000, 0), 16),
        Row("Pointer move, 20,000 walls", pointer_move(20000, 0), 2, "200 walls", pointer_move(200, 0)),
        Row("Pointer move, 20,000 walls all in view", pointer_move(20000, 1), 16),
        Row("Pointer move, 20,000 walls all in view", pointer_move(20000, 1), 2, "200 walls", pointer_move(200, 1)),
        Row("Zoom step, 20,000 walls all in view", "ZoomAmongWalls/20000", 16),
        Row("Zoom step, 20,000 walls all in view", "ZoomAmongWalls/20000", None, "200 walls", "ZoomAmongWalls/200"),
        Row("Pan step, 20,000 walls all in view", "PanAmongWalls/20000", 16),
        Row("Pan step, 20,000 walls all in view", "PanAmongWalls/20000", None, "200 walls", "PanAmongWalls/200"),
        Row("Perspective repaint, 20,000 walls", "RepaintAmongWalls/perspective:1", 2, "parallel 3D view",
            "RepaintAmongWalls/perspective:0"),
    ],
}


def run_once(program):
    """Yields (name, figure). Times are milliseconds of CPU unless the benchmark chose another clock."""
    finished = subprocess.run([program, "--benchmark_format=json"], capture_output=True, text=True)
    if finished.returncode != 0:
        sys.exit(f"{program} failed with status {finished.returncode}\n{finished.stderr}")
    for result in json.loads(finished.stdout)["benchmarks"]:
        if result.get("error_occurred"):
            sys.exit(f"{result['name']}: {result['error_message']}")
        clock = "real_time" if result["name"].endswith("_time") else "cpu_time"
        name = re.sub(r"/(iterations:\d+|real_time|manual_time)", "", result["name"])
        yield name, result[clock] * MILLISECONDS_IN[result["time_unit"]]
        for counter in MEMORY, PDF_SIZE, TEXTS:
            if counter in result:
                yield f"{name}/{counter}", result[counter]


def measure(program):
    """The median of several processes: a start, or a peak of memory, can be had only once from each."""
    samples = defaultdict(list)
    for _ in range(RUNS):
        for name, figure in run_once(program):
            samples[name].append(figure)
    return {name: statistics.median(figures) for name, figures in samples.items()}


def with_unit(name, figure):
    if name.endswith(MEMORY):
        return f"{figure:.0f} MiB"
    if name.endswith(PDF_SIZE):
        return f"{figure:,.0f} kB"
    if name.endswith(TEXTS):
        return f"{figure:,.0f}"
    if figure < 0.1:
        return f"{figure * 1000:.3g} µs"
    return f"{figure:.3g} ms" if figure < 100 else f"{figure:,.0f} ms"


def print_cells(*cells):
    print("|", " | ".join(cells), "|", flush=True)


def print_row(row, figures):
    """Returns whether the row's target, if it has one, is met. A peer that this machine lacks judges nothing."""
    judged = figure = figures[row.name]
    beside = ratio = target = verdict = ""
    if row.peer and row.peer not in figures:
        print_cells(row.what, with_unit(row.name, figure), f"{row.peer_what}: not installed", "", "", "")
        return True
    if row.peer:
        judged = figure / figures[row.peer]
        beside = f"{row.peer_what}: {with_unit(row.peer, figures[row.peer])}"
        ratio = f"{judged:.2f}" if judged >= 0.1 else f"{judged:.2g}"
    met = row.most is None or judged <= row.most
    if row.most is not None:
        target = f"ratio ≤ {row.most}" if row.peer else f"≤ {with_unit(row.name, row.most)}"
        verdict = "met" if met else "MISSED"
    print_cells(row.what, with_unit(row.name, figure), beside, ratio, target, verdict)
    return met


def load_average():
    return ", ".join(f"{load:.1f}" for load in os.getloadavg())


def processor():
    for line in Path("/proc/cpuinfo").read_text().splitlines():
        if line.startswith("model name"):
            return line.split(":", 1)[1].strip()
    return "unknown processor"


def main(programs):
    before = load_average()
    headings = ["what", "measured", "beside", "ratio", "target", "result"]
    print_cells(*headings)
    print_cells(*["---"] * len(headings))
    all_met = True
    for program in programs:
        figures = measure(program)
        rows = ROWS.get(Path(program).name, [])
        named = {row.name for row in rows} | {row.peer for row in rows}
        for row in rows + [Row(name, name) for name in figures if name not in named]:
            all_met &= print_row(row, figures)
    print(f"\nMedians of {RUNS} processes each, on {os.cpu_count()} cores of {processor()}; load average over 1, 5 and"
          f" 15 minutes {before} before and {load_average()} after.")
    return 0 if all_met else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
