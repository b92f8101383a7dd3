{
 "name": "Zemble/Unlit",
 "passes": [
  {
   "name": "Forward",
   "tags": {
    "LightMode": "Forward"
   },
   "cull": "Off"
  }
 ]
}
