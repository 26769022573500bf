# Path queries between random points of a 100 x 100 field with holes like Crownfield's
# BM_PathQueryOnFieldWithHoles: every seventh 10-unit tile missing (here a hole half a unit inside the
# tile, so no hole touches another or the border) and a 5 x 5 square blocked on every third tile.
# Microseconds per query.
extends SceneTree

const Measure = preload("res://measure.gd")

func _square(centre, half):
	return PoolVector2Array([centre + Vector2(-half, -half), centre + Vector2(half, -half),
			centre + Vector2(half, half), centre + Vector2(-half, half)])

func _init():
	var queries = Measure.timed_frames(20000)
	var polygon = NavigationPolygon.new()
	polygon.add_outline(_square(Vector2(50, 50), 50))
	for z in range(10):
		for x in range(10):
			var index = z * 10 + x
			var centre = Vector2(x * 10 + 5, z * 10 + 5)
			if index % 7 == 3:
				polygon.add_outline(_square(centre, 4.5))
			elif index % 3 == 0:
				polygon.add_outline(_square(centre, 2.5))
	polygon.make_polygons_from_outlines()
	var navigation = Navigation2D.new()
	var instance = NavigationPolygonInstance.new()
	instance.navpoly = polygon
	navigation.add_child(instance)
	root.add_child(navigation)
	var random = RandomNumberGenerator.new()
	random.seed = 99
	var ends = []
	while ends.size() < 512:
		var point = Vector2(random.randf_range(0.5, 99.5), random.randf_range(0.5, 99.5))
		ends.append(navigation.get_closest_point(point))
	var found = 0
	var started = OS.get_ticks_usec()
	for i in range(queries):
		var path = navigation.get_simple_path(ends[(2 * i) % 512], ends[(2 * i + 1) % 512])
		if path.size() > 0:
			found += 1
	Measure.print_result("path_query", float(OS.get_ticks_usec() - started) / queries)
	print("found %d of %d" % [found, queries])
	quit()
