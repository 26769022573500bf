# Shared by the workload scripts: the frames a workload is timed over, and its result line, which
# scripts/run-bench-compare reads: "RESULT <workload> <microseconds>".
extends Reference

const WARM_UP_FRAMES = 120

static func print_result(workload, microseconds):
	print("RESULT %s %f" % [workload, microseconds])

# Frames to time from the command line's "frames=N" (after --), or the default.
static func timed_frames(default_frames):
	for argument in OS.get_cmdline_args():
		if argument.begins_with("frames="):
			return int(argument.substr(7))
	return default_frames

static func count(default_count):
	for argument in OS.get_cmdline_args():
		if argument.begins_with("count="):
			return int(argument.substr(6))
	return default_count
