"""report.py WORK: the figures that bench/run gathered in WORK, set against their targets."""
import json, statistics, sys
work = sys.argv[1]

def rows(name):
    with open(f"{work}/{name}") as f:
        return [list(map(float, line.split())) for line in f if line.strip()]

s, b = rows("settings.txt"), rows("baseline.txt")
s_wall = statistics.median(r[0] for r in s) / 1000
b_wall = statistics.median(r[0] for r in b) / 1000
s_rss = statistics.median(r[1] for r in s) / 1024
b_rss = statistics.median(r[1] for r in b) / 1024
ratio = s_wall / b_wall
extra = s_rss - b_rss

photo = statistics.median(r[0] for r in rows("djpeg-photo.txt")) / 1000
tiny = statistics.median(r[0] for r in rows("djpeg-tiny.txt")) / 1000
djpeg = photo - tiny

with open(f"{work}/bench.json") as f:
    bench = json.load(f)["benchmarks"]
def median_ms(name):
    for r in bench:
        if r.get("run_name") == name and r.get("aggregate_name") == "median":
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[r["time_unit"]]
            return r["real_time"] * scale
    raise SystemExit(f"bench/run: no median for {name}")
ours = median_ms("BM_DecodePhotograph")
decode_ratio = ours / djpeg

def verdict(ok):
    return "PASS" if ok else "MISS"

print()
print(f"Start-up, whole process, median of {len(s)} runs each:")
print(f"  Settings --screenshot  {s_wall:8.1f} ms   peak RSS {s_rss:7.1f} MiB")
print(f"  Qt baseline            {b_wall:8.1f} ms   peak RSS {b_rss:7.1f} MiB")
print(f"  wall time ratio        {ratio:8.3f}      target <= 1.15      {verdict(ratio <= 1.15)}")
print(f"  peak memory above      {extra:8.1f} MiB    target <= 3 MiB     {verdict(extra <= 3)}")
print()
print("Photograph decoding (resources/board.jpg):")
print(f"  djpeg per run          {photo:8.2f} ms   (an 8 x 8 picture: {tiny:.2f} ms; net {djpeg:.2f} ms)")
print(f"  our decoder            {ours:8.2f} ms   (TJPEGImage::LoadFromBytes, median)")
print(f"  ratio to djpeg         {decode_ratio:8.3f}      target <= 1.2       {verdict(decode_ratio <= 1.2)}")
print("  (djpeg's net time still holds a new process's first touches of its buffers and its")
print("  output; our decoder runs warm in one process. Both use the system's libjpeg-turbo.)")
ir_s = int(open(f"{work}/ir-settings.txt").read())
ir_b = int(open(f"{work}/ir-baseline.txt").read())
ir_ratio = ir_s / ir_b
p_s = statistics.median(r[0] for r in rows("paint-settings.txt")) / 1000
p_b = statistics.median(r[0] for r in rows("paint-baseline.txt")) / 1000
click_s, click_b, first_s, first_b = rows("click.txt")[0]
ir_click_s = int(open(f"{work}/ir-click-Layer.txt").read())
ir_click_b = int(open(f"{work}/ir-click-Bare.txt").read())
print()
print("One start, instructions less the PNG writing (callgrind):")
print(f"  Settings --screenshot  {ir_s / 1e6:8.1f} M")
print(f"  Qt baseline            {ir_b / 1e6:8.1f} M")
print(f"  ratio                  {ir_ratio:8.3f}      target <= 1.05      {verdict(ir_ratio <= 1.05)}")
print()
print(f"Start to main window painted under Xvfb, median of {len(rows('paint-settings.txt'))} runs each:")
print(f"  Settings               {p_s:8.1f} ms")
print(f"  Qt baseline            {p_b:8.1f} ms   ratio {p_s / p_b:.3f}")
print()
print("Click -> repaint of the jumper picture in the popup, its check box following:")
print(f"  median of 400 clicks   Settings {click_s / 1000:8.3f} ms   bare Qt {click_b / 1000:8.3f} ms")
print(f"  ratio                  {click_s / click_b:8.3f}      target <= 1.2       {verdict(click_s / click_b <= 1.2)}")
print(f"  first click            Settings {ir_click_s / 1e3:8.1f} k    bare Qt {ir_click_b / 1e3:8.1f} k   instructions")
print(f"                         (wall: {first_s / 1000:.3f} ms and {first_b / 1000:.3f} ms)")
ratio_first = ir_click_s / ir_click_b
print(f"  ratio                  {ratio_first:8.3f}      target <= 1.3       {verdict(ratio_first <= 1.3)}")
popup_s = int(open(f"{work}/popup-layer.txt").read())
popup_b = int(open(f"{work}/popup-bare.txt").read())
popup_ws, popup_wb, shows = rows("popup-wall.txt")[0]
print()
print(f"Pointer enters the circle -> popup shown again ({shows:.0f} shows, instructions under Xvfb):")
print(f"  Settings               {popup_s / shows / 1e6:8.3f} M per show   (offscreen wall {popup_ws / 1000:.3f} ms)")
print(f"  bare Qt widget         {popup_b / shows / 1e6:8.3f} M per show   (offscreen wall {popup_wb / 1000:.3f} ms)")
print(f"  ratio                  {popup_s / popup_b:8.3f}      target <= 1.5       {verdict(popup_s / popup_b <= 1.5)}")
print()
print("Other timings (median of 5 repetitions):")
for name in ("BM_MainFormLoad", "BM_MainFormLoadAndPaint", "BM_ShadeGlow",
             "BM_HoverFirstTime", "BM_HoverAgain"):
    print(f"  {name:26s} {median_ms(name):10.3f} ms")
