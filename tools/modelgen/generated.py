"""Writing a generator's output, or checking that the committed output is what it would write."""
import os


def settle(path, data, root, command, check):
    """Writes `data` (bytes) to `path`, or with `check` says whether the file already holds it."""
    if not check:
        with open(path, "wb") as f:
            f.write(data)
        return True
    try:
        with open(path, "rb") as f:
            same = f.read() == data
    except OSError:
        same = False
    if not same:
        print("%s is out of date: run %s" % (os.path.relpath(path, root), command))
    return same


def prune(folder, wanted, root, check, suffix):
    """Files in `folder` ending in `suffix` that the generator no longer writes: removed, or with
    `check` named as a failure."""
    ok = True
    for name in sorted(f for f in os.listdir(folder) if f.endswith(suffix)):
        path = os.path.join(folder, name)
        if path in wanted:
            continue
        print("%s is not the generator's%s" % (os.path.relpath(path, root), ": remove it" if check else "; removed"))
        if check:
            ok = False
        else:
            os.remove(path)
    return ok
