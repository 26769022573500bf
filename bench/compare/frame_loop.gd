# One frame of the main loop with 10,000 nodes that tick every frame, in groups of 500 like Crownfield's
# BM_FrameWithTenThousandComponents: scripted nodes that each move themselves, or with "native" after --
# the peer's cheapest node with a compiled per-frame tick (a running timer). Microseconds per frame.
extends SceneTree

const Measure = preload("res://measure.gd")
const Drifter = preload("res://drifter.gd")

var frames = 0
var started = 0
var timed = 0

func _init():
	timed = Measure.timed_frames(600)
	var count = Measure.count(10000)
	var group = null
	for i in range(count):
		if i % 500 == 0:
			group = Node2D.new()
			root.add_child(group)
		if _native():
			var timer = Timer.new()
			timer.wait_time = 1.0e6
			timer.autostart = true
			group.add_child(timer)
		else:
			group.add_child(Drifter.new())

func _native():
	return "native" in OS.get_cmdline_args()

func _idle(_delta):
	frames += 1
	if frames == Measure.WARM_UP_FRAMES:
		started = OS.get_ticks_usec()
	elif frames == Measure.WARM_UP_FRAMES + timed:
		var workload = "frame_loop_native" if _native() else "frame_loop_scripted"
		Measure.print_result(workload, float(OS.get_ticks_usec() - started) / timed)
		quit()
	return false
