#!/usr/bin/python3
"""Pictures of saved drawings as two other programs show them, to look at beside Varnel's own.

    examples/building/render.py [DRAWING.dxf...]     (in the folder where build.scr ran; the sheets by default)

For each drawing, NAME-ezdxf.png is its first layout that holds anything (else the model) drawn by ezdxf, and
NAME-librecad.pdf and NAME-librecad.png are the drawing printed by LibreCAD's dxf2pdf. The drawings' text styles name
fonts that are not installed, so ezdxf is given the Chinese font of the package fonts-wqy-microhei in their place.
"""
import os
import subprocess
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt
from matplotlib import font_manager

import ezdxf
from ezdxf.addons.drawing import Frontend, RenderContext
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend

CJK_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
SHEETS = ["ground.dxf", "standard.dxf", "top.dxf", "sheets.dxf", "elevation.dxf"]


def with_cjk_font(backend):
    """Every text is drawn in the Chinese font, whichever font its style names."""
    font = font_manager.FontProperties(fname=CJK_FONT)
    backend._text_renderer.get_font_properties = lambda face: font
    return backend


def shown_layout(doc):
    for layout in doc.layouts:
        if layout.name != "Model" and any(e.dxftype() != "VIEWPORT" for e in layout):
            return layout
    return doc.modelspace()


def render_with_ezdxf(path, png):
    doc = ezdxf.readfile(path)
    figure = plt.figure(figsize=(16.54, 11.69))  # A2 at 100 dots an inch
    axes = figure.add_axes([0, 0, 1, 1])
    context = RenderContext(doc)
    context.set_current_layout(shown_layout(doc))
    Frontend(context, with_cjk_font(MatplotlibBackend(axes))).draw_layout(shown_layout(doc), finalize=True)
    figure.savefig(png, dpi=100, facecolor="black")
    plt.close(figure)


def render_with_librecad(path, pdf, png):
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    # It writes NAME.pdf beside the drawing, whatever -o says.
    subprocess.run(["librecad", "dxf2pdf", "-a", path], env=environment, check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    os.replace(path[:-len(".dxf")] + ".pdf", pdf)
    subprocess.run(["pdftoppm", "-r", "72", "-png", "-singlefile", pdf, png[:-len(".png")]], check=True)


def main(paths):
    for path in paths or [p for p in SHEETS if os.path.exists(p)]:
        stem = path[:-len(".dxf")]
        render_with_ezdxf(path, stem + "-ezdxf.png")
        render_with_librecad(path, stem + "-librecad.pdf", stem + "-librecad.png")
        print(stem + "-ezdxf.png", stem + "-librecad.png")


if __name__ == "__main__":
    main(sys.argv[1:])
