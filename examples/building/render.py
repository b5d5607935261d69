#!/usr/bin/python3
"""Pictures of saved drawings as two other programs show them, to look at beside Varnel's own.

    examples/building/render.py [DRAWING.dxf...]     (in the folder where build.scr ran; the sheets by default)

For each drawing, NAME-ezdxf.png is its first layout that holds anything (else the model) drawn by ezdxf, and
NAME-librecad.pdf and NAME-librecad.png are the model printed by LibreCAD's dxf2pdf. The drawings' text styles name
fonts that are not installed, so ezdxf is given the Chinese font of the package fonts-wqy-microhei in their place.
dxf2pdf draws every text in its own standard stroke font, whatever font the style names (even one of its own), and
that font has no Chinese characters, so its copy of the drawing has each text and attribute turned into the outlines
of its characters in that Chinese font.
"""
import os
import shutil
import subprocess
import sys
import tempfile

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt
from matplotlib import font_manager

import ezdxf
import ezdxf.path
from ezdxf.addons.drawing import Frontend, RenderContext
from ezdxf.addons import text2path
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend
from ezdxf.tools import fonts

CJK_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
SHEETS = ["ground.dxf", "standard.dxf", "top.dxf", "sheets.dxf", "elevation.dxf"]


def with_cjk_font(backend):
    """Every text is drawn in the Chinese font, whichever font its style names."""
    font = font_manager.FontProperties(fname=CJK_FONT)
    backend._text_renderer.get_font_properties = lambda face: font
    return backend


class ClippingBackend(MatplotlibBackend):
    """Clips what each viewport draws to the viewport's boundary, as a sheet shows it.

    The stock backend sets the clipping path on the axes, which clips nothing; here every artist added while a
    viewport is current gets that viewport's boundary as its own clipping path.
    """

    def __init__(self, axes):
        super().__init__(axes)
        self._clip = None
        self._clipped = 0

    def _clip_new_artists(self):
        artists = self.ax._children  # in the order drawn, without the axes' own spines and labels
        for artist in artists[self._clipped:]:
            if self._clip is not None:
                artist.set_clip_path(self._clip, self.ax.transData)
        self._clipped = len(artists)

    def set_clipping_path(self, path=None, scale=1.0):
        self._clip_new_artists()
        self._clip = ezdxf.path.to_matplotlib_path([path]) if path else None
        return True

    def finalize(self):
        self._clip_new_artists()
        super().finalize()


def shown_layout(doc):
    for layout in doc.layouts:
        if layout.name != "Model" and any(e.dxftype() != "VIEWPORT" for e in layout):
            return layout
    return doc.modelspace()


def render_with_ezdxf(path, png):
    doc = ezdxf.readfile(path)
    figure = plt.figure(figsize=(16.54, 11.69))  # A2 at 100 dots an inch
    axes = figure.add_axes([0, 0, 1, 1])
    layout = shown_layout(doc)
    context = RenderContext(doc)
    context.set_current_layout(layout)
    Frontend(context, with_cjk_font(ClippingBackend(axes))).draw_layout(layout, finalize=True)
    if layout.name != "Model":
        # What a viewport clips away still widens the axes; the picture is of the paper.
        paper = layout.dxf_layout.dxf
        axes.set_xlim(0, paper.paper_width)
        axes.set_ylim(0, paper.paper_height)
    figure.savefig(png, dpi=100, facecolor="black")
    plt.close(figure)


def texts_as_outlines(doc):
    """Every TEXT, in the model, the layouts and the blocks, and every attribute of an insert, becomes polylines
    outlining its characters in the Chinese font."""
    font = font_manager.FontProperties(fname=CJK_FONT)
    text2path._get_font_data = lambda face: (font, fonts.get_font_measurements(CJK_FONT))
    outline = text2path.Kind.LWPOLYLINES
    for layout in doc.layouts_and_blocks():
        for text in list(layout.query("TEXT")):
            text2path.explode(text, kind=outline)
        for insert in layout.query("INSERT"):
            for attribute in insert.attribs:
                for polyline in text2path.virtual_entities(attribute, kind=outline):
                    layout.add_entity(polyline)
            insert.delete_all_attribs()


def without_sheet(doc):
    """dxf2pdf draws what lies on the sheet that the file opens on as if it lay in the model, where a title frame in
    millimetres of paper shows as a speck at the origin; the copy keeps the sheet's viewports alone."""
    sheet = doc.layouts.active_layout()
    for entity in list(sheet):
        if entity.dxftype() != "VIEWPORT":
            sheet.delete_entity(entity)


def render_with_librecad(path, pdf, png):
    """dxf2pdf prints the model alone, fitted to the paper of the sheet, which it takes from the paper space limits in
    the header (its --paper option changes nothing)."""
    doc = ezdxf.readfile(path)
    without_sheet(doc)
    texts_as_outlines(doc)
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    with tempfile.TemporaryDirectory() as folder:
        copy = os.path.join(folder, os.path.basename(path))
        doc.saveas(copy)
        # It writes NAME.pdf beside the drawing, whatever -o says.
        subprocess.run(["librecad", "dxf2pdf", "-a", copy], env=environment, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        shutil.move(copy[:-len(".dxf")] + ".pdf", pdf)
    subprocess.run(["pdftoppm", "-r", "72", "-png", "-singlefile", pdf, png[:-len(".png")]], check=True)


def main(paths):
    for path in paths or [p for p in SHEETS if os.path.exists(p)]:
        stem = path[:-len(".dxf")]
        render_with_ezdxf(path, stem + "-ezdxf.png")
        render_with_librecad(path, stem + "-librecad.pdf", stem + "-librecad.png")
        print(stem + "-ezdxf.png", stem + "-librecad.png")


if __name__ == "__main__":
    main(sys.argv[1:])
