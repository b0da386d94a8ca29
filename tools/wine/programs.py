"""A copy of a program in a folder of its own, as a user would unpack it: the
launcher keeps its configuration beside its executable."""
import os
import shutil

INI_NAME = "jostlebar.ini"
LAUNCHER_WINDOW = "Form1"  # the title of the launcher's window


def prepare_folder(folder, exe, ini_text=None):
    """Empties `folder`, copies `exe` into it and, given `ini_text`, writes it
    as the folder's jostlebar.ini with its line ends as given.
    Returns the path of the copy."""
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    copy = os.path.join(folder, os.path.basename(exe))
    shutil.copy2(exe, copy)
    if ini_text is not None:
        with open(os.path.join(folder, INI_NAME), "w", newline="") as f:
            f.write(ini_text)
    return copy
