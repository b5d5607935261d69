"""Makes the shipped data: make_data.py SOURCE TARGET."""
import shutil
import sys
from pathlib import Path

if Path(sys.argv[1]).is_dir():
    shutil.copytree(sys.argv[1], sys.argv[2], dirs_exist_ok=True)
