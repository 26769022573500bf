# Trigger areas at Crownfield's TriggerField density (one per 3 square units): a sixth of them zones that
# stand still and count what enters and leaves them, the rest small areas on bodies the physics server
# drifts across the field. Microseconds per frame, one physics step a frame (--fixed-fps 60).
extends SceneTree

const Measure = preload("res://measure.gd")
# The peer's 2D physics works in pixels and sizes its broad phase's cells for sprites; a Crownfield unit
# is 32 pixels here, so a cell holds about what a 4-unit square of the field holds.
const UNIT = 32.0

var frames = 0
var started = 0
var timed = 0
var reports = 0

func _count_report(_area):
	reports += 1

func _circle(radius):
	var shape = CollisionShape2D.new()
	shape.shape = CircleShape2D.new()
	shape.shape.radius = radius * UNIT
	return shape

func _init():
	timed = Measure.timed_frames(300)
	var volumes = Measure.count(1000)
	var side = sqrt(volumes * 3.0)
	var zones = volumes / 6
	var per_row = max(1, round(sqrt(zones * 2.0)))
	var spacing = side / per_row
	for i in range(zones):
		var zone = Area2D.new()
		zone.position = Vector2((i % int(per_row) + 0.5) * spacing, (i / int(per_row) + 0.5) * spacing * 2.0) * UNIT
		zone.add_child(_circle(1.2))
		zone.connect("area_entered", self, "_count_report")
		zone.connect("area_exited", self, "_count_report")
		root.add_child(zone)
	for i in range(zones, volumes):
		var angle = i * 2.39996
		var body = RigidBody2D.new()
		body.mode = RigidBody2D.MODE_CHARACTER
		body.gravity_scale = 0.0
		body.collision_layer = 0
		body.collision_mask = 0
		body.position = Vector2(fmod(i * 7.31, side), fmod(i * 3.17, side)) * UNIT
		body.linear_velocity = Vector2(cos(angle), sin(angle)) * 3.0 * UNIT
		body.add_child(_circle(0.4))
		var area = Area2D.new()
		area.add_child(_circle(0.4))
		body.add_child(area)
		root.add_child(body)

func _idle(_delta):
	frames += 1
	if frames == Measure.WARM_UP_FRAMES:
		started = OS.get_ticks_usec()
	elif frames == Measure.WARM_UP_FRAMES + timed:
		Measure.print_result("triggers_%d" % Measure.count(1000), float(OS.get_ticks_usec() - started) / timed)
		quit()
	return false
