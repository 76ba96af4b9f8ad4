#!/usr/bin/env python3
"""Saved keys under abuse, with the real game.

    tools/prefs_soak.py kill --binary build/app/groundworks --iterations 1000
        Starts the game headless on one data folder again and again, and kills it with SIGKILL at a
        random moment while a script stores keys. After each kill: every write the game had
        acknowledged (printed back after `pref set` returned) is in the store, nothing newer than
        the one write in flight, earlier rounds' keys are untouched, no store was moved aside, and
        SQLite's integrity_check says ok.

    tools/prefs_soak.py contention --binary build/app/groundworks --copies 8
        Starts that many copies at once on one fresh data folder, each storing keys of its own;
        after they quit, every key of every copy is in the store.

Both print one summary line with their figures and exit 1 on the first broken promise.
"""
import argparse
import os
import random
import re
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

STORE = "prefs.sqlite3"
WRITES_PER_ROUND = 400  # far more than fit before the kill; the game never reaches the end
ACK = re.compile(r"^pref soak\.round(\d+) = (-?\d+)$")


def game(binary, data_dir, script, **popen):
    command = [binary, "--headless", "--data-dir", data_dir, "--script", script, "--seconds", "600"]
    # Line-buffered output, so that an acknowledgement printed before the kill is not lost in a buffer.
    if os.path.exists("/usr/bin/stdbuf"):
        command = ["/usr/bin/stdbuf", "-oL"] + command
    return subprocess.Popen(command, **popen)


def read_until_first_line(pipe):
    """Everything the game has written so far, at least one whole line, or all of it if it ended first.

    Read straight from the descriptor: communicate() reads the descriptor too and never sees what a
    buffered readline() took beyond the first line, so a slow harness (a loaded machine) would
    count acknowledgements the game did print as missing."""
    output = b""
    while b"\n" not in output:
        chunk = os.read(pipe.fileno(), 65536)
        if not chunk:
            break
        output += chunk
    return output


def read_store(data_dir):
    """The integrity check's answer and every integer key, read the way another program would."""
    db = sqlite3.connect(os.path.join(data_dir, STORE))
    try:
        check = [row[0] for row in db.execute("PRAGMA integrity_check")]
        keys = dict(db.execute("SELECT key, ivalue FROM prefs WHERE kind = 0"))
    finally:
        db.close()
    return check, keys


def fail(message):
    print("prefs_soak: FAILED: " + message, file=sys.stderr)
    sys.exit(1)


def soak(args):
    rng = random.Random(args.seed)
    with tempfile.TemporaryDirectory(prefix="gw-soak-") as scratch:
        data_dir = os.path.join(scratch, "data")
        finished = {}  # round -> its value in the store after its kill; never written again
        acknowledged_total = 0
        in_flight_landed = 0
        started = time.monotonic()
        for round_number in range(args.iterations):
            script = os.path.join(scratch, "round.gws")
            with open(script, "w") as out:
                for i in range(1, WRITES_PER_ROUND + 1):
                    out.write(f"pref set soak.counter {round_number * 100000 + i}\n")
                    out.write(f'pref set soak.text "{"x" * (i % 97)}{i}"\n')
                    out.write(f"pref set soak.round{round_number} {i}\n")
                    out.write(f"print pref soak.round{round_number}\n")
                out.write("quit\n")
            proc = game(args.binary, data_dir, script, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            # Kill somewhere in the middle of the writes: after the first acknowledgement, at a
            # random moment within the next stretch of writing.
            output = read_until_first_line(proc.stdout)
            time.sleep(rng.uniform(0.0, args.max_delay))
            proc.send_signal(signal.SIGKILL)
            rest, errors = proc.communicate()
            # Only whole lines count: a line the kill cut short was never acknowledged.
            lines = (output + rest).decode().split("\n")[:-1]
            if proc.returncode != -signal.SIGKILL:
                fail(f"round {round_number}: the game ended on its own ({proc.returncode}): {errors.decode()}")
            acked = 0
            for line in lines:
                match = ACK.match(line.strip())
                if match and int(match.group(1)) == round_number:
                    acked = max(acked, int(match.group(2)))
            acknowledged_total += acked

            if any(name.startswith(STORE + ".corrupt") for name in os.listdir(data_dir)):
                fail(f"round {round_number}: the store was found damaged and moved aside")
            check, keys = read_store(data_dir)
            if check != ["ok"]:
                fail(f"round {round_number}: integrity_check says {check}")
            stored = keys.get(f"soak.round{round_number}", 0)
            if stored < acked:
                fail(f"round {round_number}: write {acked} was acknowledged, the store holds {stored}")
            if stored > acked + 1:
                fail(f"round {round_number}: the store holds {stored}, beyond the one write in flight after {acked}")
            in_flight_landed += stored - acked
            counter = keys.get("soak.counter", 0)
            if acked and counter < round_number * 100000 + acked:
                fail(f"round {round_number}: soak.counter {counter} is older than acknowledged write {acked}")
            for earlier, value in finished.items():
                if keys.get(f"soak.round{earlier}", 0) != value:
                    fail(f"round {round_number}: round {earlier}'s key changed from {value}")
            finished[round_number] = stored
        seconds = time.monotonic() - started
        print(f"prefs_soak kill: {args.iterations} kills, {acknowledged_total} acknowledged writes checked "
              f"({in_flight_landed} unacknowledged in-flight writes landed), 0 lost, integrity_check ok "
              f"after every kill, {seconds:.1f} s (seed {args.seed})")


def contention(args):
    with tempfile.TemporaryDirectory(prefix="gw-contention-") as scratch:
        data_dir = os.path.join(scratch, "data")  # fresh: every copy may be the one that creates it
        procs = []
        for copy in range(args.copies):
            script = os.path.join(scratch, f"copy{copy}.gws")
            with open(script, "w") as out:
                for key in range(args.keys):
                    out.write(f"pref set copy{copy}.key{key} {key + 1}\n")
                out.write("quit\n")
            procs.append(game(args.binary, data_dir, script, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE))
        started = time.monotonic()
        for copy, proc in enumerate(procs):
            _, errors = proc.communicate()
            if proc.returncode != 0:
                fail(f"copy {copy} exited {proc.returncode}: {errors.decode()}")
            if b"cannot be saved" in errors:
                print(f"copy {copy}: {errors.decode().strip()}", file=sys.stderr)
        seconds = time.monotonic() - started
        check, keys = read_store(data_dir)
        if check != ["ok"]:
            fail(f"integrity_check says {check}")
        missing = [f"copy{c}.key{k}" for c in range(args.copies) for k in range(args.keys)
                   if keys.get(f"copy{c}.key{k}") != k + 1]
        if missing:
            fail(f"{len(missing)} of {args.copies * args.keys} writes missing, first {missing[:5]}")
        print(f"prefs_soak contention: {args.copies} copies on one fresh folder, "
              f"{args.copies * args.keys} writes, all present, integrity_check ok, {seconds:.1f} s")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="mode", required=True)
    kill = sub.add_parser("kill")
    kill.add_argument("--binary", required=True)
    kill.add_argument("--iterations", type=int, default=1000)
    kill.add_argument("--max-delay", type=float, default=0.15, help="seconds after the first write")
    kill.add_argument("--seed", type=int, default=random.SystemRandom().randrange(1 << 30))
    crowd = sub.add_parser("contention")
    crowd.add_argument("--binary", required=True)
    crowd.add_argument("--copies", type=int, default=8)
    crowd.add_argument("--keys", type=int, default=40)
    args = parser.parse_args()
    soak(args) if args.mode == "kill" else contention(args)


if __name__ == "__main__":
    main()
