# A typical small behaviour: reads the frame time and moves its node a little.
extends Node2D

var speed = 0.5

func _process(delta):
	position.x += delta * speed
